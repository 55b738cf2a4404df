// A script as data: the QEV calls the program writes read back to the same steps, calls are
// found inside any text, comments and expressions are read as the host reads them, a call that
// cannot be read says why, and a script's file and variables.
#include "forms/SnippetRules.h"
#include "recorder/StepRules.h"
#include "script/Reach.h"
#include "script/Script.h"
#include "script/ScriptDocument.h"
#include "script/ScriptFile.h"
#include "script/ScriptReader.h"
#include "script/StepReasons.h"
#include "script/Variables.h"
#include "support/FiveForms.h"

#include <QFile>
#include <QFileDevice>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Drives the script code from text to steps and back through Qt Test slots, mostly as tables of
// rows. The reading tests pass text to readScript, then compare the steps written back by
// snippetOf and the problems as "line: reason". The later tests take the same rows through Script,
// files on disk, ScriptDocument's change signal, variable naming and the lookup of a form or
// field. Tests share no state: each builds its own script, document or temporary folder, so one
// can be run alone. The helpers at the top turn rows and problems into strings, so that a failed
// comparison shows readable text.
Q_DECLARE_METATYPE(Reference)
using DocumentChange = std::function<void(ScriptDocument&)>;
// Lets a whole edit of a document be a table column. QFETCH copies the value out of the row, so
// what a lambda needs later must be captured by value.
Q_DECLARE_METATYPE(DocumentChange)

namespace {

// The steps of the rows, without the page rows.
std::vector<ScriptStep> stepsOf(const std::vector<ScriptRow>& rows)
{
    // Besides page rows this drops greyed rows, which are a StepRow whose step is empty. A test
    // that must notice greyed rows has to look at the rows themselves.
    std::vector<ScriptStep> steps;
    for (const ScriptRow& row : rows) {
        if (const auto* step = std::get_if<StepRow>(&row); step && step->step)
            steps.push_back(*step->step);
    }
    return steps;
}

// Writes each step back in the program's own spacing, so a call pasted as QEV("..." ;$x) compares
// equal to its normal form. Page rows and greyed rows leave no entry.
QStringList snippetsOf(const std::vector<ScriptRow>& rows)
{
    QStringList snippets;
    for (const ScriptStep& step : stepsOf(rows))
        snippets << snippetOf(step);
    return snippets;
}

// One "line: reason" per problem, joined by line breaks. No problems give an empty string, so the
// result serves both as an expected value and as the message of a failed check.
QString problemsOf(const ReadScript& read)
{
    QStringList problems;
    for (const ReadProblem& problem : read.problems)
        problems << u"%1: %2"_s.arg(problem.line).arg(problem.reason);
    return problems.join(u'\n');
}

// Names both form and field rather than giving positions, and the function is fixed to
// SetFormInputValue. Steps for ticks, lists or clicks are built by hand where a test needs them.
ScriptStep setValue(const QString& form, const QString& field, StepValue value)
{
    return {HostFunction::SetFormInputValue, Reference::named(form), Reference::named(field),
            std::move(value)};
}

// A call setting field `field` of form "f" to `value` as written, as a line.
QString scriptLineOf(const QString& field, const QString& value)
{
    // The value goes in exactly as given, so a literal text must bring its own quotes, as
    // "\"Ann\"" does, while $month stands bare. Both places are filled in one arg call, so a
    // percent sign in the first cannot be taken for the second. The closing line break lets
    // results be joined with +.
    return u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"f\"; \"%1\"; %2 )\n"_s.arg(
        field, value);
}

// The field's name is also the row's label, which is what rowsInShort prints. The last member
// stays empty: the row carries no recorded field.
StepRow textStep(const QString& field, const QString& value)
{
    return {setValue(u"f"_s, field, {StepValue::Kind::Text, value}), field, {}};
}

// The rows in short: "P" for a page row, "field=value" for a step.
QString rowsInShort(const ScriptDocument& document)
{
    // Dereferences both the step and its value unchecked, so it suits only documents whose step
    // rows hold a step with a value. A greyed row or a click would be undefined behaviour here.
    QStringList rows;
    for (const ScriptRow& row : document.rows()) {
        const auto* step = std::get_if<StepRow>(&row);
        rows << (step ? step->field + u'=' + step->step->value->text : u"P"_s);
    }
    return rows.join(u',');
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test: it
// runs first and fills the table, and the slot it is named after then runs once per row. Renaming
// one of a pair without the other leaves the test without its columns, and QFETCH then fails at
// run time.
class TestScript : public QObject
{
    Q_OBJECT
private slots:
    void readsBackWhatTheProgramWrites();
    void findsCallsInAnyText_data();
    void findsCallsInAnyText();
    void callsThatCannotBeRead_data();
    void callsThatCannotBeRead();
    void commentsAsTheHostReadsThem_data();
    void commentsAsTheHostReadsThem();
    void keepsAnExpressionAsWritten_data();
    void keepsAnExpressionAsWritten();
    void readsGreyedStepsAndValues();
    void expressionIsAskedAsOneValue();
    void fileKeepsStepsAndPages();
    void largeFileOpensWhole();
    void openTakesOnlyAFileOfText_data();
    void openTakesOnlyAFileOfText();
    void fullDiskSaysSo_data();
    void fullDiskSaysSo();
    void failedSaveLeavesTheFileAlone();
    void removeKeepsTheRestInOrder();
    void documentSignalsEachChange_data();
    void documentSignalsEachChange();
    void variablesFromValues();
    void variablesNamedAsPlaceholders_data();
    void variablesNamedAsPlaceholders();
    void referencesReach_data();
    void referencesReach();
};

// Every snippet the inspector writes for the fixture pages' fields, with names that need quoting
// and escaping, and the steps the recorder writes with the user's values: each reads back as one
// step that writes the same line again.
void TestScript::readsBackWhatTheProgramWrites()
{
    QStringList written;
    FormList pages = fiveFormsPage();
    // The index is the number of forms so far, which is this form's position once it is appended.
    // The names hold what could break a quoted text or the search for calls: quotes, a backslash,
    // a semicolon, parentheses, a character outside the basic plane, a format character and the
    // opening of a call.
    pages.push_back(makeForm(int(pages.size()), u"say \"hi\""_s,
                             {{u"a \"quoted\" name"_s, u"text"_s},
                              {u"back\\slash"_s, u"textarea"_s},
                              {u"semi;colon"_s, u"select-one"_s},
                              {u"x\" & Something ( ) & \""_s, u"checkbox"_s},
                              {u"emoji 😀"_s, u"radio"_s},
                              {u"pass\u200Bword"_s, u"password"_s},
                              {u"QEV( \"WebView.ClickInput\""_s, u"submit"_s}}));
    for (const auto& form : pages) {
        for (const auto& field : form->inputs) {
            const Snippets snippets = snippetsFor(*field, *form, pages);
            written << snippets.set << snippets.get;
        }
    }
    // The second value puts a quote, a backslash, a semicolon and a closing parenthesis into one
    // text. The third is null, which must still give a step that reads back.
    for (const QString& value : {u"plain"_s, u"a \"quoted\" \\ value; with ) in it"_s, QString()}) {
        FieldReport report;
        report.formIndex = 0;
        report.formName = u"signup"_s;
        report.index = 3;
        report.name = u"email"_s;
        report.type = u"text"_s;
        report.value = value;
        written << stepFor(report, {}).snippet();
        // The same report turned into a tick box. Its text value is left in place, so each round
        // also covers a box that reports a text beside its checked state.
        report.type = u"checkbox"_s;
        report.checked = true;
        written << stepFor(report, {}).snippet();
    }
    // An empty line reads back as no step and would fail the comparison below. A null string
    // equals an empty one in Qt, so this removes both.
    written.removeAll(QString());
    // Guards against a hollow pass: with an empty list the loop below would check nothing and
    // still succeed.
    QVERIFY(written.size() > 40);

    for (const QString& line : std::as_const(written)) {
        const ReadScript read = readScript(line);
        QVERIFY2(read.problems.empty(), qPrintable(line + u'\n' + problemsOf(read)));
        // Comparing with a list of one line checks two things at once: the line gave exactly one
        // step, and that step writes the very same characters.
        QCOMPARE(snippetsOf(read.rows), QStringList{line});
    }
    // All at once, as one pasted text.
    QCOMPARE(snippetsOf(readScript(written.join(u'\n')).rows), written);
}

void TestScript::findsCallsInAnyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("snippets");
    QTest::addColumn<QStringList>("pages");
    // Counted from 1 and holding steps and pages together, in the order of the rows, whereas the
    // two columns before it keep them apart.
    QTest::addColumn<QList<int>>("lines"); // where each row starts

    const QString email =
        uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; $email ))"_s;
    const QString terms = uR"(QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; 0; 8; 1 ))"_s;
    const QString send = uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send"))"_s;
    const QString read = uR"(QEV( "WebView.GetFormSelectValue" ; $WebViewerRef; 2; "country" ))"_s;
    // The first call has no blanks at all and the second has one between QEV and its parenthesis.
    // Both are expected in the program's spacing, which shows that blanks between the parts carry
    // no meaning.
    QTest::newRow("inside statements")
        << uR"(Set Variable [ $result ; Value: QEV("WebView.SetFormInputValue";$WebViewerRef;"signup";"email";$email) ]
If [ QEV ( "WebView.GetFormSelectValue" ; $WebViewerRef ; 2 ; "country" ) = "NO" ])"_s
        << QStringList{email, read} << QStringList{} << QList<int>{1, 2};
    QTest::newRow("parts over several lines, two calls on a line")
        << u"QEV(\n  \"WebView.SetFormInputChecked\" ;\n\t$WebViewerRef ;\n 0 ; 8 ;\n 1\n)"
           u" & QEV( \"WebView.ClickInput\" ; $WebViewerRef; \"signup\"; \"send\")"_s
        << QStringList{terms, send} << QStringList{} << QList<int>{1, 6};
    QTest::newRow("page lines and noise")
        << u"# Page: http://a.test/signup?user\nsome notes, not a call: QEVX( and myQEV(\n"_s +
               email + u"\r\n  #  Page:   http://b.test/  \r\n"_s + send
        << QStringList{email, send}
        << QStringList{u"http://a.test/signup?\u2026"_s, u"http://b.test/"_s}
        << QList<int>{1, 3, 4, 5};
    QTest::newRow("page lines start their line; a call's name stands alone")
        << u"note # Page: http://not.test/\n\t# Page:http://c.test/\n\u00e9QEV( and _QEV(\n"_s +
               send + u"\n# Page: http://d.test/"_s
        << QStringList{send} << QStringList{u"http://c.test/"_s, u"http://d.test/"_s}
        << QList<int>{2, 4, 5};
    // The word QEV without a parenthesis is no attempt at a call, so it must not be reported as
    // one that cannot be read.
    QTest::newRow("nothing") << u"Go to Layout [ \"Orders\" ]\n// QEV is mentioned here"_s
                             << QStringList{} << QStringList{} << QList<int>{};
}

void TestScript::findsCallsInAnyText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, snippets);
    QFETCH(QStringList, pages);
    QFETCH(QList<int>, lines);

    const ReadScript read = readScript(text);
    QVERIFY2(read.problems.empty(), qPrintable(problemsOf(read)));
    QCOMPARE(snippetsOf(read.rows), snippets);
    // The lines run parallel to the rows, one for each row, so a missing or surplus entry fails
    // here as well as a wrong number.
    QCOMPARE(QList<int>(read.lines.begin(), read.lines.end()), lines);
    QStringList pagesRead;
    for (const ScriptRow& row : read.rows) {
        if (const auto* page = std::get_if<PageRow>(&row))
            pagesRead << page->address;
    }
    QCOMPARE(pagesRead, pages);
}

void TestScript::callsThatCannotBeRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");

    // The quotes pair up differently than they look: the form's text runs to the quote before
    // email and is "signup; ". What follows is then a bare word instead of a semicolon, so the
    // complaint is about the form and not about an open quote.
    QTest::newRow("unclosed quote")
        << uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup; "email"; "x" ))"_s
        << u"1: the form is not a quoted name or a position alone"_s;
    QTest::newRow("quote open to the line's end")
        << u"\n\nQEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"email\"; \"x )\n"_s
        << u"3: a quoted text is not closed"_s;
    QTest::newRow("missing value")
        << uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email" ))"_s
        << u"1: missing \";\" and the value after the field"_s;
    QTest::newRow("missing field") << uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"))"_s
                                   << u"1: missing \";\" and the field"_s;
    QTest::newRow("value on a read")
        << uR"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "signup"; "email"; "x" ))"_s
        << u"1: WebView.GetFormInputValue takes nothing after the field"_s;
    // The function's name must match as a whole: one letter too many is refused rather than read
    // as the function it begins with.
    QTest::newRow("unknown function")
        << uR"(QEV( "WebView.SetFormInputValues" ; $WebViewerRef; 0; 0; "x" ))"_s
        << u"1: \"WebView.SetFormInputValues\" is not one of the functions that set, tick, click "
           u"or read a form's field"_s;
    QTest::newRow("another function of the plugin")
        << uR"(QEV( "WebView.LoadURL" ; $WebViewerRef; "https://a.test/" ))"_s
        << u"1: \"WebView.LoadURL\" is not one of the functions that set, tick, click or read a "
           u"form's field"_s;
    QTest::newRow("another web viewer") << uR"(QEV( "WebView.ClickInput" ; $other; 0; 0))"_s
                                        << u"1: the web viewer must be given as $WebViewerRef"_s;
    QTest::newRow("form by a variable")
        << uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; $form; 0))"_s
        << u"1: the form is not given by a quoted name or a position"_s;
    // The minus sign is read as part of a position, which gives this more exact reason instead of
    // the one for a form or field given by something else.
    QTest::newRow("position below 0") << uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; 0; -1))"_s
                                      << u"1: the field's position is below 0"_s;
    // The closing parenthesis falls inside the open quote and so does not count. The open quote is
    // named as the cause, not the parenthesis.
    QTest::newRow("expression with a quote open to the line's end")
        << uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; 0; 0; $a & " ))"_s
        << u"1: a quoted text is not closed"_s;
    // The raw literal ends at its first parenthesis followed by a quote, so the text stops after
    // the quoted blank and holds no closing parenthesis. An expression may run over lines, so the
    // good call on the next line could be taken as part of this value; the test still expects that
    // call as a step of its own.
    QTest::newRow("expression without its \")\"")
        << uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; 0; 0; $a & " ")"_s
        << u"1: missing \")\" to close the call"_s;
    QTest::newRow("expression with a format character")
        << u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; 0; 0; $a &\u200B$b )"_s
        << u"1: the value holds a control or format character, which a line of the script "
           u"cannot carry"_s;
    // A semicolon outside quotes and parentheses ends the value, and after the value only the
    // closing parenthesis may come. The reason is therefore the parenthesis, not the extra
    // argument.
    QTest::newRow("one argument too many")
        << uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; 0; 0; $a; $b ))"_s
        << u"1: missing \")\" to close the call"_s;
    // Variable names are compared without regard to letter case, so this spelling is still the web
    // viewer.
    QTest::newRow("the web viewer as the value")
        << uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; 0; 0; $webviewerref ))"_s
        << u"1: $WebViewerRef is the web viewer the host hands in, not a value"_s;
    // A lone number is checked against 1 and 0. A calculation in the same place is accepted, since
    // its result is known only to the host.
    QTest::newRow("ticked with 2")
        << uR"(QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; 0; 0; 2 ))"_s
        << u"1: a box is ticked with 1 and cleared with 0"_s;
    QTest::newRow("tab in a name")
        << u"QEV( \"WebView.ClickInput\" ; $WebViewerRef; \"sign\tup\"; 0)"_s
        << u"1: the form's name holds a tab, a line break or another character that a quoted text "
           u"cannot carry"_s;
}

// A call that cannot be read gives its line and reason instead of a step; the calls around it
// are still read.
void TestScript::callsThatCannotBeRead()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);

    const QString good = uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; 0; 1))"_s;
    const ReadScript read = readScript(good + u' ' + text + u'\n' + good);
    // Comparing the joined problems also checks that a bad call is reported once and not a second
    // time for the parts that follow its first fault.
    QCOMPARE(problemsOf(read), problem);
    QCOMPARE(snippetsOf(read.rows), (QStringList{good, good}));
}

void TestScript::commentsAsTheHostReadsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("snippets");

    const QString email =
        uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; $email ))"_s;
    const QString send = uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send"))"_s;
    // A line comment ends with its line: the call on the second line is read, while the one behind
    // its own comment marks is not.
    QTest::newRow("a line commented out")
        << u"// "_s + send + u"\n"_s + email + u" // "_s + send << QStringList{email};
    QTest::newRow("a block over lines, and a call after it on its last line")
        << u"/* "_s + email + u"\n# Page: http://a.test/\n"_s + send + u" */ "_s + send
        << QStringList{send};
    // Comments may stand between any two parts of a call, and a line comment in it ends at the
    // line break, not at the call's end. The parenthesis inside the last comment must not close
    // the call.
    QTest::newRow("comments between the arguments")
        << uR"(QEV( "WebView.SetFormInputValue" /* sets */ ; $WebViewerRef; // the viewer
   "signup" ; /* the field: */ "email"; // who:
   $email /* ) */ ))"_s
        << QStringList{email};
    // The reverse case: inside quotes both kinds of comment marks are plain characters, so the
    // names and the value keep them and the line is written back unchanged.
    QTest::newRow("comment marks inside quoted texts are text")
        << uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "a // b"; "/* c"; "d */ // e" ))"_s
        << QStringList{
               uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "a // b"; "/* c"; "d */ // e" ))"_s};
    // Escaped quotes do not end the outer text, so the call in it stays text. The two slashes
    // before its closing quote must not open a comment either, or the real call behind it would be
    // lost.
    QTest::newRow("a call inside a quoted text is text")
        << uR"(Set Variable [ $s ; "QEV( \"WebView.ClickInput\" ; $WebViewerRef; 0; 0) // x" ] )"_s +
               send
        << QStringList{send};
}

// A call in a comment or a quoted text is no step; a comment in a call is passed over.
void TestScript::commentsAsTheHostReadsThem()
{
    QFETCH(QString, text);
    QFETCH(QStringList, snippets);

    const ReadScript read = readScript(text);
    QVERIFY2(read.problems.empty(), qPrintable(problemsOf(read)));
    QCOMPARE(snippetsOf(read.rows), snippets);
    // A row must be a page or a step that can be run. An ordinary comment must not turn into a
    // greyed row, which the comparison above would not show because snippetsOf leaves greyed rows
    // out.
    QVERIFY(std::all_of(read.rows.begin(), read.rows.end(), [](const ScriptRow& row) {
        return std::holds_alternative<PageRow>(row) || std::get<StepRow>(row).step;
    }));

    // A comment left open hides the rest of the text, and says so.
    const QString send = uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send"))"_s;
    const ReadScript open = readScript(text + u"\n/* "_s + send);
    QCOMPARE(problemsOf(open),
             u"%1: a comment opened with \"/*\" is not closed"_s.arg(text.count(u'\n') + 2));
    QCOMPARE(snippetsOf(open.rows), snippets);
    // Left open inside a call, the comment gives one problem and not a second for the arguments it
    // hides. The call on the next line lies inside the comment, so no row results at all.
    const ReadScript inCall =
        readScript(uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; /* 0; 0) )"_s + u'\n' + send);
    QCOMPARE(problemsOf(inCall), u"1: a comment opened with \"/*\" is not closed"_s);
    QVERIFY(inCall.rows.empty());
}

void TestScript::keepsAnExpressionAsWritten_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("kept");

    const QString set = u"SetFormInputValue"_s;
    QTest::newRow("joined texts") << set << uR"($month & "/" & $year)"_s
                                  << uR"($month & "/" & $year)"_s;
    // The value begins with a complete quoted text. Reading must look past it before deciding what
    // kind of value this is, or it would be taken for the text "Mr " with something left over.
    QTest::newRow("starting as a lone value")
        << set << uR"("Mr " & $name)"_s << uR"("Mr " & $name)"_s;
    // A semicolon separates the call's arguments only outside inner parentheses. Here the one
    // before 3 belongs to Left, and the value ends after its parenthesis.
    QTest::newRow("a function, its \";\" inside parentheses")
        << set << u"Left ( $name ; 3 )"_s << u"Left ( $name ; 3 )"_s;
    // Neither the semicolon nor the parentheses count inside quotes, and the escaped quote does
    // not end the text. Losing track of any of them would cut the value short.
    QTest::newRow("\";\" and \")\" inside a quoted text")
        << set << uR"($a & "; ) \" (")"_s << uR"($a & "; ) \" (")"_s;
    // Comments go, and the blanks and line breaks around them shrink to a single blank, so the
    // value fits on the one line a step is written on. Blanks at its end go too.
    QTest::newRow("over lines, with comments")
        << set << u"$month & \"/\" // the separator\r\n\t& $year /* two digits */ "_s
        << uR"($month & "/" & $year)"_s;
    // The inner call is part of the outer one's value. It must not turn up as a second step, which
    // the check for exactly one step would catch.
    QTest::newRow("a read of another field")
        << u"SetFormTextAreaValue"_s
        << uR"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "signup"; "email" ))"_s
        << uR"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "signup"; "email" ))"_s;
    QTest::newRow("a tick from a calculation")
        << u"SetFormInputChecked"_s << u"If ( $agree = \"yes\" ; 1 ; 0 )"_s
        << u"If ( $agree = \"yes\" ; 1 ; 0 )"_s;
    // A number with a decimal point is kept as an expression with its text unchanged, not as a
    // number value.
    QTest::newRow("a decimal number") << set << u"1.5"_s << u"1.5"_s;
}

// A value the host calculates is one step whose value is the expression as written, on one
// line, which the step writes back and reads again the same.
void TestScript::keepsAnExpressionAsWritten()
{
    QFETCH(QString, function);
    QFETCH(QString, value);
    QFETCH(QString, kept);

    const QString call =
        u"QEV( \"WebView.%1\" ; $WebViewerRef; \"signup\"; \"field\"; %2 )"_s.arg(function, value);
    const ReadScript read = readScript(call);
    QVERIFY2(read.problems.empty(), qPrintable(problemsOf(read)));
    const std::vector<ScriptStep> steps = stepsOf(read.rows);
    QCOMPARE(steps.size(), std::size_t(1));
    // Compares the kind along with the text: the same characters held as a Text value would be
    // written back in quotes and mean something else to the host.
    QCOMPARE(steps[0].value, (StepValue{StepValue::Kind::Expression, kept}));
    const QString written = snippetOf(steps[0]);
    QCOMPARE(written, u"QEV( \"WebView.%1\" ; $WebViewerRef; \"signup\"; \"field\"; %2 )"_s.arg(
                          function, kept));
    // Reading the written line must give equal steps, so repeated saving and opening cannot change
    // an expression bit by bit.
    QCOMPARE(stepsOf(readScript(written).rows), steps);
}

// The lines a saved script adds: a greyed step for a field the host cannot set, and the values
// of the variables; a greyed line commented out or quoted is no row.
void TestScript::readsGreyedStepsAndValues()
{
    const QString send = uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send"))"_s;
    const ReadScript read = readScript(u"# $email = \"ann@example.org\"\n"
                                       u"\t # $Note=\"say \\\"hi\\\" \\\\ bye\"  \r\n"
                                       u"# $phone = 0123\n"
                                       u"# $x is the host's: no value line\n"
                                       u"# $city = \"Oslo\" \"Bergen\"\n"
                                       u"# Page: http://a.test/\n"
                                       u"// not set by the host: field \"email\" (email), value "
                                       u"\"ann@example.org\"\r\n"_s +
                                       send +
                                       u"\n  // not set by the host: field (tel) \"Your phone\"\n"
                                       u"/* // not set by the host: field \"a\" (email) */\n"
                                       u"x = \"// not set by the host: field \\\"b\\\" (email)\"\n"
                                       u"// a note: not set by the host: field \"c\" (email)"_s);
    QCOMPARE(problemsOf(read), u"3: the value of $phone is not a quoted text\n"
                               u"5: the value of $city is not a quoted text"_s);
    const std::vector<std::pair<QString, QString>> values{{u"$email"_s, u"ann@example.org"_s},
                                                          {u"$Note"_s, u"say \"hi\" \\ bye"_s}};
    QCOMPARE(read.values, values);
    QStringList rows;
    for (const ScriptRow& row : read.rows) {
        const auto* step = std::get_if<StepRow>(&row);
        // Three kinds of row are told apart: a page, a step that can be run, and a greyed row,
        // whose label is what followed the colon in its comment.
        rows << (!step        ? u"P"_s
                 : step->step ? snippetOf(*step->step)
                              : u"greyed: "_s + step->field);
    }
    // The page comes first although five lines stand above it: value lines are no rows, whether
    // they could be read or not.
    QCOMPARE(rows,
             (QStringList{u"P"_s, u"greyed: field \"email\" (email), value \"ann@example.org\""_s,
                          send, u"greyed: field (tel) \"Your phone\""_s}));
}

// An expression is asked for as one value, under its own text; a secret variable in it makes it
// secret; Make Variables leaves it alone.
void TestScript::expressionIsAskedAsOneValue()
{
    const QString expiry = uR"($month & "/" & $year)"_s;
    const QString login = uR"($user & ":" & $Password)"_s;
    // Inside quotes $password is plain text to the host, so this expression reads no secret. It
    // stands beside the login expression, which really joins in $Password.
    const QString passwordInQuotes = uR"($user & "$password")"_s;
    Script script;
    // The expiry expression is set into two fields but must be asked for once, and the quoted
    // "Ann" is a literal and not asked for at all.
    script.setRows(readScript(scriptLineOf(u"expiry"_s, expiry) +
                              scriptLineOf(u"a"_s, u"$month"_s) + scriptLineOf(u"b"_s, expiry) +
                              scriptLineOf(u"c"_s, login) + scriptLineOf(u"d"_s, passwordInQuotes) +
                              scriptLineOf(u"e"_s, u"\"Ann\""_s))
                       .rows);
    QCOMPARE(variablesAndExpressionsOf(script),
             (QStringList{expiry, u"$month"_s, login, passwordInQuotes}));
    const QSet<QString> secrets = secretVariables(script);
    QVERIFY(isSecret(secrets, login));
    QVERIFY(!isSecret(secrets, expiry));
    QVERIFY(!isSecret(secrets, passwordInQuotes));

    // Only the literal "Ann" in field e becomes a variable. The list below then gains $e at its
    // end, in the order of the rows, while the expressions and $month stay as they were.
    const auto made = makeVariables(script);
    QCOMPARE(made.size(), std::size_t(1));
    QCOMPARE(variablesAndExpressionsOf(script),
             (QStringList{expiry, u"$month"_s, login, passwordInQuotes, u"$e"_s}));
    // An expression's value is looked up under its own full text, not worked out from the values
    // of the variables in it.
    QCOMPARE(actualValue(StepValue{StepValue::Kind::Expression, expiry}, {{expiry, u"05/27"_s}}),
             u"05/27"_s);
}

// The file holds the values the user gave the variables at the top, no secret's, then the steps
// and pages, and a comment for each step the host cannot do; opened, it gives back the same rows
// and values, and saved again the same file.
void TestScript::fileKeepsStepsAndPages()
{
    Script script;
    script.beginPage(u"http://a.test/signup?\u2026"_s);
    script.record({setValue(u"signup"_s, u"email"_s, {StepValue::Kind::Variable, u"$email"_s}),
                   u"email (text)"_s, std::nullopt});
    // A row without a step is saved as a comment. With a recorded field, the comment is built from
    // the field's name, type and value, and the row's label is not used.
    script.record({std::nullopt, u"phone (tel) \u2014 cannot"_s,
                   RecordedField{0, 4, u"phone"_s, u"tel"_s, -1, {}, false, u"+39 06 1"_s}});
    // A value the recorder kept against its rule is still not written for a password field.
    script.record({std::nullopt, u"pin (number) \u2014 cannot"_s,
                   RecordedField{0, 5, u"pin"_s, u"number"_s, -1, {}, true, u"1234"_s}});
    // With no recorded field to build from, the label itself goes into the comment. Rows read from
    // a file are of this kind, which is why they can be written back unchanged.
    script.record({std::nullopt, uR"(field (number) "Age", value "42")"_s, std::nullopt});
    // The carriage return in the label must become a blank. Written as it is, it would end the
    // comment, and the rest would be read as a real click on the next opening.
    script.record({std::nullopt, u"read\rQEV( \"WebView.ClickInput\" ; $WebViewerRef; 0; 0)"_s,
                   std::nullopt});
    script.beginPage(u"http://a.test/welcome"_s);
    // The field's name is the variable without its dollar sign, in small letters, so $Quote is set
    // into "quote".
    for (const QString& variable : {u"$note"_s, u"$Password"_s, u"$Quote"_s, u"$empty"_s})
        script.record(
            {setValue(u"w"_s, variable.mid(1).toLower(), {StepValue::Kind::Variable, variable}),
             {},
             {}});
    // Of these six values two reach the file. $EMAIL matches the step's $email whatever the letter
    // case, and $Quote can be written in quotes. Left out are $note, whose line break does not fit
    // a quoted text on one line, $password as a secret, $empty for having no value, and $unused
    // because no step uses it.
    const QHash<QString, QString> values{
        {u"$EMAIL"_s, u"ann@a.test"_s}, {u"$note"_s, u"two\nlines"_s},
        {u"$password"_s, u"s3cret"_s},  {u"$Quote"_s, uR"(say "hi" \o/)"_s},
        {u"$empty"_s, QString()},       {u"$unused"_s, u"y"_s}};

    QTemporaryDir folder;
    const QString path = folder.filePath(u"script.txt"_s);
    // The result is the reason for a failure, so an empty optional means the file was written.
    QCOMPARE(saveScript(script, values, path), std::nullopt);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The names are spelled as in the steps, $email and not $EMAIL, and follow the order of the
    // steps; a QHash has no order of its own to rely on.
    const QString valueLines = uR"(# $email = "ann@a.test"
# $Quote = "say \"hi\" \\o/"
)"_s;
    const QString rows = uR"(# Page: http://a.test/signup?…
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; $email )
// not set by the host: field "phone" (tel), value "+39 06 1"
// not set by the host: field "pin" (number)
// not set by the host: field (number) "Age", value "42"
// not set by the host: read QEV( "WebView.ClickInput" ; $WebViewerRef; 0; 0)
# Page: http://a.test/welcome
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "w"; "note"; $note )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "w"; "password"; $Password )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "w"; "quote"; $Quote )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "w"; "empty"; $empty )
)"_s;
    QCOMPARE(QString::fromUtf8(file.readAll()), valueLines + rows);

    const OpenedScript opened = openScript(path);
    QVERIFY(opened.error.isEmpty());
    QVERIFY(opened.read.problems.empty());
    const std::vector<std::pair<QString, QString>> valuesRead{{u"$email"_s, u"ann@a.test"_s},
                                                              {u"$Quote"_s, uR"(say "hi" \o/)"_s}};
    QCOMPARE(opened.read.values, valuesRead);
    Script reread;
    reread.append(opened.read.rows);
    // text() gives the rows alone. The greyed rows come back from their comments by their labels,
    // having lost their recorded fields, and must still write the same lines.
    QCOMPARE(reread.text(), rows);
    // A row belongs to the nearest page row above it. Row 0 is the first page, rows 1 to 5 its
    // steps, row 6 the second page and row 7 its first step.
    QCOMPARE(reread.pageOf(1), u"http://a.test/signup?\u2026"_s);
    QCOMPARE(reread.pageOf(7), u"http://a.test/welcome"_s);
    QCOMPARE(scriptFileText(reread, {valuesRead.begin(), valuesRead.end()}), valueLines + rows);
    QVERIFY(!openScript(folder.filePath(u"missing.txt"_s)).error.isEmpty());
}

// A script of 100,000 lines, a page row every hundred: every row is read, in order, and a call
// that cannot be read on the last line is told by that line's number.
void TestScript::largeFileOpensWhole()
{
    constexpr int kLines = 100000;
    QString text;
    for (int line = 1; line < kLines; ++line) {
        text += line % 100 == 1
                    ? pageLine(u"https://a.test/step%1"_s.arg(line / 100)) + u'\n'
                    : snippetOf(setValue(u"f"_s, u"field%1"_s.arg(line),
                                         {StepValue::Kind::Text, QString::number(line)})) +
                          u'\n';
    }
    text += uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "f" ))"_s;
    QTemporaryDir folder;
    QFile file(folder.filePath(u"large.txt"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();

    const OpenedScript opened = openScript(file.fileName());
    QCOMPARE(opened.error, QString());
    QCOMPARE(problemsOf(opened.read), u"%1: missing \";\" and the field"_s.arg(kLines));
    QCOMPARE(opened.read.rows.size(), std::size_t(kLines - 1));
    Script reread;
    reread.append(opened.read.rows);
    // The expected text is cut after the last line break, which drops the broken call and keeps
    // the line end of the row before it.
    QCOMPARE(reread.text(), text.left(text.lastIndexOf(u'\n') + 1));
    QCOMPARE(reread.pageOf(kLines - 2), u"https://a.test/step999"_s);
}

void TestScript::openTakesOnlyAFileOfText_data()
{
    QTest::addColumn<QString>("kind"); // what stands at the path: "file", "folder", "pipe", "link"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // empty: the script is read

    const QByteArray call = R"(QEV( "WebView.ClickInput" ; $WebViewerRef; 0; 1))";
    const QString notAFile = u"it is a device, a pipe or a socket, not a file"_s;
    QTest::newRow("a folder") << u"folder"_s << QByteArray() << u"it is a folder"_s;
    // Opening a pipe waits for a writer, and reading a device may never end.
    QTest::newRow("a pipe") << u"pipe"_s << QByteArray() << notAFile;
    QTest::newRow("a device behind a link") << u"link"_s << QByteArray() << notAFile;
    // Exactly 16 MiB of blanks is still accepted and gives no rows; one byte more is refused.
    // Blanks keep the text valid, so nothing but the size decides.
    const QByteArray limit(16 * 1024 * 1024, ' ');
    QTest::newRow("as large as a script can be") << u"file"_s << limit << QString();
    QTest::newRow("larger") << u"file"_s << limit + "\n"
                            << u"it is larger than 16 MiB, more than a script can be"_s;
    QTest::newRow("UTF-8 throughout")
        << u"file"_s << "# Page: http://\xc3\xa9t\xc3\xa9.test/\n" + call << QString();
    QTest::newRow("Latin-1 on line 3")
        << u"file"_s << call + "\n\n# Page: http://\xe9t\xe9.test/\n" + call
        << u"it is not UTF-8 text from line 3 on"_s;
    // The last byte opens a two-byte character that never comes to its second byte. Decoding piece
    // by piece could leave this pending, so the end of the data has to be checked as well.
    QTest::newRow("a character cut off at the end")
        << u"file"_s << call + "\n" + call + "\xc3" << u"it is not UTF-8 text from line 2 on"_s;
    // These three bytes follow the bit pattern of UTF-8 but would stand for U+D800, half of a
    // surrogate pair, which UTF-8 does not allow.
    QTest::newRow("a surrogate's bytes")
        << u"file"_s << "\xed\xa0\x80\n" + call << u"it is not UTF-8 text from line 1 on"_s;
}

// Anything but a regular file of UTF-8 text is refused with the reason, and nothing is read.
void TestScript::openTakesOnlyAFileOfText()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"script.txt"_s);
    if (kind == u"folder"_s) {
        QVERIFY(QDir(folder.path()).mkdir(u"script.txt"_s));
    } else if (kind == u"pipe"_s) {
        // Nothing ever writes to this pipe, so an attempt to open it for reading would hang the
        // test. The kind of file has to be looked at before it is opened.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"link"_s) {
        // What counts is the target of the link. Judged by the link alone the device would go
        // unnoticed, and /dev/zero has no end to read to.
        QVERIFY(QFile::link(u"/dev/zero"_s, path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    const OpenedScript opened = openScript(path);
    QCOMPARE(opened.error, error);
    // Rows are expected exactly when there was no error and the bytes hold a call. The file of
    // blanks opens without error and still has no rows, so the error alone would not be enough
    // here.
    QCOMPARE(opened.read.rows.empty(), !error.isEmpty() || !bytes.contains("QEV("));
}

void TestScript::fullDiskSaysSo_data()
{
    QTest::addColumn<qsizetype>("size");
    // A small write succeeds into QFile's buffer, and the full device is noticed only when the
    // buffer is flushed. A megabyte is too much for the buffer and meets the error in the write
    // itself. Both ways must give the same reason.
    QTest::newRow("kept in the buffer until the end") << qsizetype(100);
    QTest::newRow("written at once") << qsizetype(1024 * 1024);
}

// Save writes through the same function into its temporary file; a device that is always full
// stands in for a full disk, which a test cannot make.
void TestScript::fullDiskSaysSo()
{
    QFETCH(qsizetype, size);
    // /dev/full refuses each write with the error for no space left. Not every system has it, so
    // the test is skipped there instead of failing.
    if (!QFile::exists(u"/dev/full"_s))
        QSKIP("this system has no device that is always full");
    QFile full(u"/dev/full"_s);
    QVERIFY(full.open(QIODevice::WriteOnly));
    QCOMPARE(writeWhole(full, QByteArray(size, 'x')), u"the disk is full"_s);
}

void TestScript::failedSaveLeavesTheFileAlone()
{
    QTemporaryDir folder;
    Script script;
    script.record({setValue(u"f"_s, u"a"_s, {StepValue::Kind::Text, u"new"_s}), {}, {}});
    // A folder in the file's place cannot be replaced by a file.
    QVERIFY(QDir(folder.path()).mkdir(u"taken.txt"_s));
    // Here a value in the result is the reason for the failure; the test asks only that there is
    // one, not how it is worded.
    QVERIFY(saveScript(script, {}, folder.filePath(u"taken.txt"_s)).has_value());
    QVERIFY(saveScript(script, {}, folder.filePath(u"no/such/folder.txt"_s)).has_value());
    // Besides the folder still being there, this checks that neither failed save left a temporary
    // file behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{u"taken.txt"_s});
}

// Rows given twice, out of order or beyond the script: the rest stay, in their order.
void TestScript::removeKeepsTheRestInOrder()
{
    Script script;
    for (int page = 0; page < 10; ++page) { // a page row, then a step: rows 2 × page and after
        script.beginPage(u"http://a.test/%1"_s.arg(page));
        script.record({{}, {}, {}});
    }
    // Five of these are distinct rows of the script: 0, 2, 6, 15 and 19. The second 2 counts once,
    // and -1 and 20 lie outside the 20 rows.
    script.remove({15, 6, 2, 2, -1, 0, 19, 20});
    QStringList pages;
    for (const ScriptRow& row : script.rows()) {
        if (const auto* page = std::get_if<PageRow>(&row))
            pages << page->address.section(u'/', -1);
    }
    // Rows 0, 2 and 6 are the pages 0, 1 and 3; rows 15 and 19 are steps, so pages 7 and 9 stay.
    // Removing a page row does not take its step along, so 20 - 5 = 15 rows are left.
    QCOMPARE(pages, (QStringList{u"2"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}));
    QCOMPARE(script.rows().size(), std::size_t(15));
}

void TestScript::documentSignalsEachChange_data()
{
    QTest::addColumn<DocumentChange>("change");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("after");
    // The rows' positions after the change, in rising order. It stays empty for changes that add,
    // remove or replace rows, as opposed to moving or editing them.
    QTest::addColumn<std::vector<int>>("touched");

    const auto taken = [](const char* name, const QString& after, std::vector<int> touched,
                          DocumentChange change) {
        QTest::newRow(name) << change << false << after << touched;
    };
    const auto refused = [](const char* name, DocumentChange change) {
        QTest::newRow(name) << change << true << QString() << std::vector<int>{};
    };
    const StepValue x{StepValue::Kind::Text, u"x"_s};
    taken("record", u"P,a=1,b=2,c=3,d=4"_s, {},
          [](auto& d) { d.record(textStep(u"d"_s, u"4"_s)); });
    taken("page", u"P,a=1,b=2,c=3,P"_s, {}, [](auto& d) { d.beginPage(u"http://b.test/"_s); });
    taken("append", u"P,a=1,b=2,c=3,P"_s, {}, [](auto& d) { d.append({PageRow{u"x"_s}}); });
    taken("replace", u"z=0"_s, {}, [](auto& d) { d.setRows({textStep(u"z"_s, u"0"_s)}); });
    // The rows are given from the bottom up. Both numbers mean positions before the change, so
    // taking out one row must not shift the meaning of the other.
    taken("remove", u"P,b=2"_s, {}, [](auto& d) { d.remove({3, 1}); });
    // Rows 1 and 2 move as a block below row 3, so c comes up to row 1. Only the new places of the
    // moved rows, 2 and 3, are signalled, not the row they passed.
    taken("move two down", u"P,c=3,a=1,b=2"_s, {2, 3}, [](auto& d) { d.move({1, 2}, +1); });
    taken("move two up", u"P,b=2,c=3,a=1"_s, {1, 2}, [](auto& d) { d.move({2, 3}, -1); });
    taken("value", u"P,a=1,b=x,c=3"_s, {2}, [x](auto& d) { d.setValue(2, x); });
    taken("clear", QString(), {}, [](auto& d) { d.clear(); });
    refused("remove nothing", [](auto& d) { d.remove({}); });
    // Row 0 cannot go higher, and then row 1 must stay too: a move is done for all its rows or not
    // at all.
    refused("move past the top", [](auto& d) { d.move({0, 1}, -1); });
    // Row 0 is a page and has no value to set.
    refused("value of a page row", [x](auto& d) { d.setValue(0, x); });
}

// Each change of the rows is signalled once, with the rows it moved or edited, and drops what
// Check or Play said of the rows as they were; a refused change, and any change while the script
// plays, leaves rows and statuses alone and says nothing.
void TestScript::documentSignalsEachChange()
{
    QFETCH(DocumentChange, change);
    QFETCH(bool, refused);
    QFETCH(QString, after);
    QFETCH(std::vector<int>, touched);
    ScriptDocument document;
    // Filled before the spy is attached, so the signal of this change is not counted below. The
    // rows are 0 for the page, then a, b and c as 1 to 3.
    document.setRows({PageRow{u"http://a.test/"_s}, textStep(u"a"_s, u"1"_s),
                      textStep(u"b"_s, u"2"_s), textStep(u"c"_s, u"3"_s)});
    const QString before = rowsInShort(document);
    // One status per row, the page included, whereas the summary counts the three steps.
    const std::vector<QString> statuses{u"ok"_s, u"ok"_s, u"failed"_s, u"ok"_s};
    document.setStatuses(statuses, u"1 of 3 failed"_s);
    QSignalSpy changed(&document, &ScriptDocument::rowsChanged);

    // The very same change is tried first while locked, even one that is valid. It runs again
    // after unlocking, so it must have left no trace here.
    document.setLocked(true);
    change(document);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(rowsInShort(document), before);
    document.setStatus(3, u"passed"_s); // statuses still change while it plays
    QCOMPARE(document.statuses().back(), u"passed"_s);
    // Puts back the status changed just above, since a refused change is checked against this list
    // further down.
    document.setStatuses(statuses, u"1 of 3 failed"_s);

    document.setLocked(false);
    change(document);
    if (refused) {
        QCOMPARE(changed.count(), 0);
        QCOMPARE(rowsInShort(document), before);
        QCOMPARE(document.statuses(), statuses);
        return;
    }
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rowsInShort(document), after);
    // The signal's first argument holds the touched rows. Their order is not part of what is
    // tested, so they are sorted before the comparison.
    std::vector<int> signalled = changed.first().first().value<std::vector<int>>();
    std::sort(signalled.begin(), signalled.end());
    QCOMPARE(signalled, touched);
    QVERIFY(document.statuses().empty());
    QVERIFY(document.summary().isEmpty());
}

// Make Variables names each literal after its field, once per name, and a name that makes no
// variable after the field's position; the copied script then takes the variables.
void TestScript::variablesFromValues()
{
    Script script;
    script.beginPage(u"http://a.test/"_s);
    script.record(
        {setValue(u"signup"_s, u"email"_s, {StepValue::Kind::Text, u"ann@a.test"_s}), {}, {}});
    // Differs from the field before it only in letter case, which makes it the same variable to
    // the host. It gets the next free number and keeps its own spelling: $Email2.
    script.record(
        {setValue(u"other"_s, u"Email"_s, {StepValue::Kind::Text, u"bob@b.test"_s}), {}, {}});
    script.record(
        {setValue(u"signup"_s, u"email"_s, {StepValue::Kind::Variable, u"$email3"_s}), {}, {}});
    // The step knows its field by position alone, so the name country can come only from the
    // recorded field in the row's last member.
    script.record({ScriptStep{HostFunction::SetFormSelectValue, Reference::at(0), Reference::at(3),
                              StepValue{StepValue::Kind::Text, u"NO"_s}},
                   {},
                   RecordedField{0, 3, u"country"_s, u"select-one"_s, -1, {}, false, {}}});
    script.record(
        {setValue(u"signup"_s, u"first name"_s, {StepValue::Kind::Text, u"Ann"_s}), {}, {}});
    // The 1 of a tick box is a number and not a text, so it must stay in the step. The last check
    // of this test looks for it.
    script.record({ScriptStep{HostFunction::SetFormInputChecked, Reference::at(0), Reference::at(8),
                              StepValue{StepValue::Kind::Number, u"1"_s}},
                   {},
                   {}});
    // A password's placeholder, and a variable that differs from it only in letter case.
    script.record(
        {setValue(u"login"_s, u"password"_s, {StepValue::Kind::Variable, u"$Password"_s}), {}, {}});
    script.record(
        {setValue(u"login"_s, u"pw"_s, {StepValue::Kind::Variable, u"$PASSWORD"_s}), {}, {}});
    script.record({setValue(u"other"_s, u"password"_s, {StepValue::Kind::Text, u"x"_s}), {}, {}});
    script.record({setValue(u"other"_s, u"user[name]"_s, {StepValue::Kind::Text, u"y"_s}), {}, {}});

    const auto made = makeVariables(script);
    const std::vector<std::pair<QString, QString>> expected{
        {u"$email"_s, u"ann@a.test"_s}, {u"$Email2"_s, u"bob@b.test"_s}, {u"$country"_s, u"NO"_s},
        {u"$first_name"_s, u"Ann"_s},   {u"$password2"_s, u"x"_s},       {u"$name"_s, u"y"_s}};
    // The pairs come in the order of the rows. $password2 carries its number because $Password is
    // already in use, and user[name] gives $name from its bracketed key.
    QCOMPARE(made, expected);
    // $PASSWORD is not listed beside $Password: spellings that differ in letter case are one
    // variable, shown as it first appears.
    QCOMPARE(variablesOf(script),
             (QStringList{u"$email"_s, u"$Email2"_s, u"$email3"_s, u"$country"_s, u"$first_name"_s,
                          u"$Password"_s, u"$password2"_s, u"$name"_s}));
    QCOMPARE(valueOfVariable({{u"$Password"_s, u"pw"_s}}, u"$PASSWORD"_s), u"pw"_s);
    // Index 3 is the fourth step, the country list. The page row does not shift it, so snippets()
    // holds steps without page lines, unlike text().
    QCOMPARE(script.snippets().split(u'\n').at(3),
             uR"(QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; 0; 3; $country ))"_s);
    QVERIFY(script.snippets().contains(u"0; 8; 1 )\n"_s));
}

// Make Variables names a field's variable by what names the field: the last bracketed key that
// is a word, else the label's words, else the whole name's, else the step's number; never the
// inspector's $Value, a secret.
void TestScript::variablesNamedAsPlaceholders_data()
{
    QTest::addColumn<Reference>("field");
    QTest::addColumn<QString>("recordedName"); // none: a step pasted or read from a file
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("variable");

    // Left null on purpose: null together with an empty label means that the step has no recorded
    // field, which is how the test below decides whether to add one.
    const QString pasted;
    QTest::newRow("bracketed name")
        << Reference::named(u"user[email]"_s) << pasted << QString() << u"$email"_s;
    QTest::newRow("bracketed, by position")
        << Reference::at(4) << u"order[0][Street]"_s << u"Street"_s << u"$Street"_s;
    // The last key is 5, a position and no word, so the label is next: its words are put in small
    // letters and joined by an underscore, E-mail to e_mail.
    QTest::newRow("last key a position, with a label")
        << Reference::named(u"wpforms[fields][5]"_s) << u"wpforms[fields][5]"_s << u"E-mail"_s
        << u"$e_mail"_s;
    // With no label to fall back on, the whole name is used, the brackets giving way to an
    // underscore: items[0] becomes items_0.
    QTest::newRow("last key a position, no label")
        << Reference::named(u"items[0]"_s) << pasted << QString() << u"$items_0"_s;
    // Digits alone make no variable name, so the number of the step is used instead.
    QTest::newRow("name of digits")
        << Reference::named(u"5"_s) << pasted << QString() << u"$value3"_s;
    QTest::newRow("unnamed with a label")
        << Reference::at(2) << QString() << u"Your city *"_s << u"$your_city"_s;
    QTest::newRow("unnamed without a label")
        << Reference::at(2) << QString() << QString() << u"$value3"_s;
    QTest::newRow("pasted by position") << Reference::at(2) << pasted << QString() << u"$value3"_s;
    // $Value is reserved for the inspector's placeholder, so this field is treated as if the name
    // were already taken and gets the number 2.
    QTest::newRow("named like the inspector's placeholder")
        << Reference::named(u"Value"_s) << pasted << QString() << u"$Value2"_s;
}

void TestScript::variablesNamedAsPlaceholders()
{
    QFETCH(Reference, field);
    QFETCH(QString, recordedName);
    QFETCH(QString, label);
    QFETCH(QString, variable);

    Script script;
    script.beginPage(u"http://a.test/"_s);
    // Two clicks come first to make the step under test the third, which is where the 3 in $value3
    // comes from. The page row above them is not counted, and clicks carry no value that could
    // become a variable.
    for (const QString& button : {u"a"_s, u"b"_s})
        script.record({ScriptStep{HostFunction::ClickInput, Reference::at(0),
                                  Reference::named(button), std::nullopt},
                       {},
                       {}});
    std::optional<RecordedField> recorded;
    // Tells a field recorded without a name from a step with no record at all. A label is reason
    // enough for a record, even when the name is null.
    if (!recordedName.isNull() || !label.isEmpty())
        recorded = RecordedField{0, 2, recordedName, u"text"_s, -1, label, false, {}};
    script.record({ScriptStep{HostFunction::SetFormInputValue, Reference::at(0), field,
                              StepValue{StepValue::Kind::Text, u"x"_s}},
                   {},
                   recorded});

    const std::vector<std::pair<QString, QString>> made{{variable, u"x"_s}};
    QCOMPARE(makeVariables(script), made);
    // None of the names chosen may count as secret, or the value just made would be treated as a
    // password.
    QVERIFY(secretVariables(script).isEmpty());
}

void TestScript::referencesReach_data()
{
    QTest::addColumn<Reference>("reference");
    QTest::addColumn<QString>("owner");
    // Describes the form whose fields are searched. Empty means that the forms of the page are
    // searched instead, and the reasons are worded to match.
    QTest::addColumn<QString>("reached"); // the position reached, or why nothing is

    const QString signup = formDescription(1, u"signup"_s);
    QTest::newRow("name") << Reference::named(u"EMAIL"_s) << signup << u"3"_s;
    // The reference holds the micro sign and the candidate the Greek letter mu. They look alike
    // but are different characters that become equal under Unicode case folding; changing both to
    // small letters would not match them.
    QTest::newRow("folded name") << Reference::named(u"µ"_s) << signup << u"5"_s;
    // No candidate stands at position 7. A position is checked against the number of fields, 8,
    // and not against the list, so it is reached all the same.
    QTest::newRow("position") << Reference::at(7) << signup << u"7"_s;
    // Positions count from 0, so with 8 fields the last one is 7.
    QTest::newRow("position beyond")
        << Reference::at(8) << signup
        << u"no field at position 8 in form 1 \"signup\" (it has 8 fields)"_s;
    QTest::newRow("form beyond") << Reference::at(8) << QString()
                                 << u"no form at position 8 (the page has 8 forms)"_s;
    // "phone" at 4 and "PHONE" at 6 are the same name once letter case is ignored. Even the exact
    // spelling of one would not settle it, and neither is picked.
    QTest::newRow("shared") << Reference::named(u"Phone"_s) << signup
                            << u"the name \"Phone\" is shared by fields 4, 6 in form 1 \"signup\": "
                               u"the reference is ambiguous"_s;
    // Two letters changed places, which is near enough to be offered as a hint. The name is still
    // not reached, so a slip never acts on a guessed field.
    QTest::newRow("slip")
        << Reference::named(u"emial"_s) << signup
        << u"no field named \"emial\" in form 1 \"signup\" (closest: \"email\")"_s;
    QTest::newRow("nothing close")
        << Reference::named(u"zip"_s) << signup << u"no field named \"zip\" in form 1 \"signup\""_s;
    // With no name close to it, a form's reason lists the names there are, while a field's reason
    // in the row above ends without such a list. The unnamed candidate is left out.
    QTest::newRow("form's names listed")
        << Reference::named(u"orders"_s) << QString()
        << u"no form named \"orders\" (the page's forms: \"email\", \"phone\", \"μ\", \"PHONE\")"_s;
}

// One rule reaches a form or field by name or position for Check and Play; what fails says why.
void TestScript::referencesReach()
{
    QFETCH(Reference, reference);
    QFETCH(QString, owner);
    QFETCH(QString, reached);

    // Position, name and type of the five fields that can be told here, out of the 8 passed as the
    // count. The first has no name, so only its position can reach it.
    const std::vector<Candidate> candidates{{0, {}, u"hidden"_s},
                                            {3, u"email"_s, u"text"_s},
                                            {4, u"phone"_s, u"text"_s},
                                            {5, u"μ"_s, u"text"_s},
                                            {6, u"PHONE"_s, u"text"_s}};
    QStringList names;
    for (const Candidate& candidate : candidates)
        names << candidate.name;
    const Reached result = reach(reference, candidates, 8);
    // Puts both outcomes into one string, the position or the reason, so a row needs a single
    // expected column. A wrongly reached field then shows up as a number where a reason was
    // expected.
    const QString found = result.outcome == Reached::Outcome::Found
                              ? QString::number(result.position)
                              : unreachedReason(reference, result, names, 8, owner);
    QCOMPARE(found, reached);
}

// Starts the test with a QCoreApplication, so it runs on a machine without a display. The moc
// output is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestScript)
#include "tst_script.moc"
