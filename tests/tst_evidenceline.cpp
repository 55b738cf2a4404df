// What a step saw, as data: the evidence line a script file keeps under a step reads back to the
// same evidence whatever the page's texts hold, a damaged one reads as none, the reader gives a
// line only to the step right above it, and the evidence a discovery's records give holds no
// value a person typed.
#include "script/Script.h"
#include "script/ScriptReader.h"
#include "script/SeenOnPage.h"
#include "script/StepEvidence.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets the type serve as a column of test data and be fetched with QFETCH.
Q_DECLARE_METATYPE(StepEvidence)

namespace {

StepEvidence emailSeen()
{
    // The form's values are position, name, id and action. The field's are position, name, type,
    // id, label, placeholder, aria-label, value, options and whether it is visible. The
    // initializers below rely on this order.
    return {{1, u"signup"_s, u"signup-form"_s, u"https://x.test/join?ref&src"_s},
            {3,
             u"email"_s,
             u"text"_s,
             u"user-email"_s,
             u"E-mail"_s,
             u"you@example.org"_s,
             u"Your e-mail"_s,
             {},
             {},
             true}};
}

// Gives the sample with one change to its field, so that each row of data shows only what it is
// about.
StepEvidence withField(const std::function<void(SeenField&)>& change)
{
    StepEvidence seen = emailSeen();
    change(seen.field);
    return seen;
}

// The line for emailSeen(), to be kept in step with it. The items are parted by a middle dot
// between spaces. The empty value and options give no item, and neither does a visible field; only
// a hidden one is marked.
const QString kEmailLine =
    uR"(#   seen: form 1 "signup" · form id "signup-form" · action "https://x.test/join?ref&src" · field 3 "email" (text) · id "user-email" · label "E-mail" · placeholder "you@example.org" · aria-label "Your e-mail")"_s;

const QString kCall =
    uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; "x" ))"_s;
const QString kClick = uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send"))"_s;

// Each row read in short: "P" for a page row, "greyed" for a step the host cannot do, else
// "seen" or "-" for a step with or without evidence.
QStringList rowsInShort(const std::vector<ScriptRow>& rows)
{
    QStringList shortly;
    for (const ScriptRow& row : rows) {
        const auto* step = std::get_if<StepRow>(&row);
        // "greyed seen" is never expected by a test. It is there so that evidence wrongly given to
        // a greyed step shows up as a difference.
        shortly << (!step         ? u"P"_s
                    : !step->step ? u"greyed"_s + (step->seen ? u" seen"_s : QString())
                    : step->seen  ? u"seen"_s
                                  : u"-"_s);
    }
    return shortly;
}

myInput input(const QString& type, const QString& value)
{
    myInput field;
    // The index becomes the position in the evidence, and it also picks the field's entry in the
    // page's facts; factsOrRecordsAlone relies on both.
    field.index = 4;
    field.name = u"choice"_s;
    field.type = type;
    field.value = value;
    return field;
}

} // namespace

class TestEvidenceLine : public QObject
{
    Q_OBJECT
private slots:
    void lineFormIsStable();
    void linesReadBack_data();
    void linesReadBack();
    void damagedLinesAreNone_data();
    void damagedLinesAreNone();
    void unknownFactsArePassedOver();
    void readerGivesALineToTheStepAbove_data();
    void readerGivesALineToTheStepAbove();
    void fileTextWritesEvidenceUnderStepsOnly();
    void recordsGiveNoTypedValue_data();
    void recordsGiveNoTypedValue();
    void factsOrRecordsAlone();
};

void TestEvidenceLine::lineFormIsStable()
{
    // Fixes the written form itself. Reading back alone would not notice a change made to writer
    // and reader alike, which would leave saved scripts with lines in the old form.
    QCOMPARE(evidenceLine(emailSeen()), kEmailLine);
    StepEvidence radio = emailSeen();
    // A form without name, id and action is written as its position alone.
    radio.form = {0, {}, {}, {}};
    radio.field = {5, u"plan"_s, u"radio"_s, {}, u"Pro"_s, {}, {}, u"pro"_s, {}, false};
    QCOMPARE(
        evidenceLine(radio),
        uR"(#   seen: form 0 · field 5 "plan" (radio) · label "Pro" · value "pro" · hidden)"_s);
    StepEvidence list = emailSeen();
    list.form = {2, {}, {}, {}};
    // A field without a name goes straight from its position to its type. An option is written as
    // two texts, first its value and then what it shows.
    list.field = {0, {}, u"select-one"_s, {}, {}, {}, {}, {}, {{u"de"_s, u"Germany"_s}}, true};
    QCOMPARE(evidenceLine(list),
             uR"(#   seen: form 2 · field 0 (select-one) · option "de" "Germany")"_s);
}

void TestEvidenceLine::linesReadBack_data()
{
    QTest::addColumn<StepEvidence>("seen");
    // Differs from the evidence written only where writing changes a text. In a type, each
    // character that does not belong to a word becomes one underscore: between b and x in the last
    // but one row stand six such characters, and so six underscores.
    QTest::addColumn<StepEvidence>("readBack");

    const auto same = [](const char* name, const StepEvidence& seen) {
        QTest::newRow(name) << seen << seen;
    };
    same("every fact of a text field", emailSeen());
    // An id of a backslash and a quote would end its text too early if either were written
    // unescaped.
    same("quotes and backslashes", withField([](SeenField& field) {
             field.name = uR"(user["mail"])"_s;
             field.label = uR"(say "hi" \o/ \\)"_s;
             field.id = uR"(\")"_s;
         }));
    // The separator may stand inside a text, or be the whole text; only one outside the quotes
    // parts two items.
    same("the separator inside texts", withField([](SeenField& field) {
             field.name = u"a · b"_s;
             field.label = u" · "_s;
             field.options = {{u"x · y"_s, u"·"_s}};
         }));
    // An empty fact is left out of the line, but an option with two empty texts is still written,
    // so the list keeps its third entry.
    same("a list's options, empty ones too", withField([](SeenField& field) {
             field.type = u"select-multiple"_s;
             field.options = {{u"de"_s, u"Germany"_s}, {u"ci"_s, u"Côte d'Ivoire"_s}, {{}, {}}};
         }));
    same("a hidden radio button's value", withField([](SeenField& field) {
             field.type = u"radio"_s;
             field.value = u"pro"_s;
             field.visible = false;
         }));
    // The missing names must read back as empty, not make the line count as damaged.
    same("a form and a field without names", [] {
        StepEvidence seen = emailSeen();
        seen.form.name.clear();
        seen.field.name.clear();
        return seen;
    }());
    // Words inside quotes are never keys: a label "hidden" must not hide the field, and a
    // placeholder "form 0" must not change the form.
    same("words that read as keys", withField([](SeenField& field) {
             field.label = u"hidden"_s;
             field.placeholder = u"form 0"_s;
             field.ariaLabel = u"field 1 (text)"_s;
         }));

    // A line holds no control character: they become spaces, which tell fields apart as well.
    QTest::newRow("control characters") << withField([](SeenField& field) {
        // Each control character becomes one space, with no collapsing or trimming, so the line
        // break at the end leaves a space at the end.
        field.label = u"E-\tmail\n"_s;
        field.name = u"a\rb"_s;
    }) << withField([](SeenField& field) {
        field.label = u"E- mail "_s;
        field.name = u"a b"_s;
    });
    // The page's type is one word in parentheses, whatever the page wrote there.
    QTest::newRow("a type that is not a word")
        << withField([](SeenField& field) { field.type = u"a b\")\n · x"_s; })
        << withField([](SeenField& field) { field.type = u"a_b______x"_s; });
    // An empty type must not cost the line its other facts.
    QTest::newRow("no type") << withField([](SeenField& field) { field.type.clear(); })
                             << withField([](SeenField& field) { field.type.clear(); });
}

void TestEvidenceLine::linesReadBack()
{
    QFETCH(StepEvidence, seen);
    QFETCH(StepEvidence, readBack);
    const QString line = evidenceLine(seen);
    // A script is read line by line, so a line break taken over from a page's text would cut the
    // evidence in two.
    QVERIFY(!line.contains(u'\n') && !line.contains(u'\r'));
    const std::optional<StepEvidence> read = readEvidenceLine(line);
    QVERIFY2(read, qPrintable(line));
    QCOMPARE(*read, readBack);
}

void TestEvidenceLine::damagedLinesAreNone_data()
{
    // Reading gives all or nothing: one bad item makes the whole line count as none, even when the
    // form and the field before it are well formed.
    QTest::addColumn<QString>("line");
    QTest::newRow("another comment") << u"# Page: http://a.test/"_s;
    QTest::newRow("the mark alone") << u"#   seen:"_s;
    QTest::newRow("no field") << u"#   seen: form 0 \"f\""_s;
    QTest::newRow("no form") << u"#   seen: field 1 \"a\" (text)"_s;
    // The text opened before f ends only at the quote in front of a, so it swallows the separator
    // and the start of the field item, and a stray a follows it.
    QTest::newRow("a quote not closed") << u"#   seen: form 0 \"f · field 1 \"a\" (text)"_s;
    QTest::newRow("a position that is no number") << u"#   seen: form x · field 1 (text)"_s;
    QTest::newRow("a position below 0") << u"#   seen: form -1 · field 1 (text)"_s;
    QTest::newRow("a type without parentheses") << u"#   seen: form 0 · field 1 text"_s;
    QTest::newRow("a fact without its text") << u"#   seen: form 0 · field 1 (text) · label"_s;
    QTest::newRow("a fact with two texts")
        << u"#   seen: form 0 · field 1 (text) · id \"a\" \"b\""_s;
    QTest::newRow("an option with one text")
        << u"#   seen: form 0 · field 1 (text) · option \"a\""_s;
    // The word hidden stands alone; with a text after it the line is damaged, not read as a
    // visible field.
    QTest::newRow("hidden with a text") << u"#   seen: form 0 · field 1 (text) · hidden \"no\""_s;
    QTest::newRow("an empty item") << u"#   seen: form 0 ·  · field 1 (text)"_s;
    // The searched text is 9 characters long, so the cut falls right after it and leaves the
    // label's quote open. All the items before it are whole.
    QTest::newRow("cut short") << kEmailLine.first(kEmailLine.indexOf(u"label \"E-") + 9);
}

void TestEvidenceLine::damagedLinesAreNone()
{
    QFETCH(QString, line);
    QCOMPARE(readEvidenceLine(line), std::nullopt);
}

// A line written by a later version may hold facts this one does not know: they are passed over,
// and the facts it knows still tell the field.
void TestEvidenceLine::unknownFactsArePassedOver()
{
    // The unknown facts come in each shape: with one text, with none and with two, one of them
    // even between the form and the field. A known fact with the wrong number of texts would make
    // the line damaged instead.
    const auto read = readEvidenceLine(u"#   seen: form 0 \"f\" · colour \"red\" · field 1 \"a\" "
                                       u"(text) · shade · id \"x\" · seen by \"a\" \"b\""_s);
    QVERIFY(read);
    QCOMPARE(read->form.name, u"f"_s);
    QCOMPARE(read->field.name, u"a"_s);
    QCOMPARE(read->field.id, u"x"_s);
    // Without a hidden item the field counts as visible.
    QVERIFY(read->field.visible);
}

void TestEvidenceLine::readerGivesALineToTheStepAbove_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");

    // Both end in a line break, so the rows can be joined in any order.
    const QString seen = kEmailLine + u'\n';
    const QString step = kCall + u'\n';
    QTest::newRow("under its step") << step + seen << QStringList{u"seen"_s};
    QTest::newRow("with CRLF line ends")
        << kCall + u"\r\n"_s + kEmailLine + u"\r\n"_s << QStringList{u"seen"_s};
    // White space in front of the mark does not matter to the reader.
    QTest::newRow("indented") << step + u" \t"_s + seen << QStringList{u"seen"_s};
    QTest::newRow("the step's line ends in a comment")
        << kCall + u" // sets the mail\n"_s + seen << QStringList{u"seen"_s};
    // With two calls on one line, the evidence goes to the last, the one nearest to it.
    QTest::newRow("the last of two calls on a line")
        << kClick + u' ' + step + seen << QStringList{u"-"_s, u"seen"_s};
    QTest::newRow("the next step is not under it")
        << step + seen + kClick + u'\n' << QStringList{u"seen"_s, u"-"_s};
    // Even one blank line in between parts the evidence from its step.
    QTest::newRow("after a blank line") << step + u'\n' + seen << QStringList{u"-"_s};
    // A second line under the same step adds no row and is not reported as a problem.
    QTest::newRow("a second line") << step + seen + seen << QStringList{u"seen"_s};
    // The line is dropped under a page row; it is not kept for the step that comes after it.
    QTest::newRow("under a page row")
        << u"# Page: http://a.test/\n"_s + seen + step << QStringList{u"P"_s, u"-"_s};
    // The greyed row stays, but takes no evidence.
    QTest::newRow("under a greyed step")
        << u"// not set by the host: field \"mail\" (email)\n"_s + seen << QStringList{u"greyed"_s};
    QTest::newRow("at the top") << seen + step << QStringList{u"-"_s};
    // The damage costs only the evidence; the step itself is kept.
    QTest::newRow("damaged") << step + u"#   seen: form 0 · field x (text)\n"_s
                             << QStringList{u"-"_s};
    // The line is the program's comment: a call in it, quoted or not, is no step.
    QTest::newRow("a call inside its texts")
        << step + u"#   seen: form 0 \""_s + QString(kClick).replace(u"\""_s, u"\\\""_s) +
               u"\" · field 1 (text)\n"_s
        << QStringList{u"seen"_s};
    // The line is damaged, yet its mark still makes it a comment, so the call in it does not
    // become a second step.
    QTest::newRow("a call in a damaged one")
        << step + u"#   seen: "_s + kClick + u'\n' << QStringList{u"-"_s};
}

void TestEvidenceLine::readerGivesALineToTheStepAbove()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    const ReadScript read = readScript(text);
    // Holds for each row of data: a line that is damaged or has no step above it is passed over
    // without a problem.
    QVERIFY(read.problems.empty());
    QCOMPARE(rowsInShort(read.rows), rows);
    for (const ScriptRow& row : read.rows) {
        const auto* step = std::get_if<StepRow>(&row);
        // Position 1 marks evidence read from kEmailLine, which must match in full. The row with a
        // call inside its texts uses form 0 and is checked only in short.
        if (step && step->seen && step->seen->form.position == 1)
            QCOMPARE(*step->seen, emailSeen());
    }
}

// Under each step that keeps what it saw; never under a greyed step or a page row, and never in
// what Copy Script copies.
void TestEvidenceLine::fileTextWritesEvidenceUnderStepsOnly()
{
    Script script;
    // The rows come out as 0 the page, 1 the e-mail call, 2 a click, 3 the greyed step and 4 the
    // second click; the indices below depend on that.
    std::vector<ScriptRow> rows =
        readScript(u"# Page: http://a.test/\n"_s + kCall + u'\n' + kClick +
                   u"\n// not set by the host: field \"mail\" (email)\n"_s + kClick)
            .rows;
    StepEvidence clicked = emailSeen();
    clicked.field = {9, u"send"_s, u"submit"_s, {}, {}, {}, {}, {}, {}, true};
    // Evidence is put on rows 1, 3 and 4, while row 2 stays without. So the text has to show a
    // step with evidence, one that has none, and a greyed one whose evidence is not written.
    std::get<StepRow>(rows[1]).seen = emailSeen();
    std::get<StepRow>(rows[3]).seen = emailSeen(); // greyed: the host has no step there
    std::get<StepRow>(rows[4]).seen = clicked;
    script.setRows(rows);

    const QString clickedLine =
        uR"(#   seen: form 1 "signup" · form id "signup-form" · action "https://x.test/join?ref&src" · field 9 "send" (submit))"_s;
    QCOMPARE(script.text(), u"# Page: http://a.test/\n"_s + kCall + u'\n' + kEmailLine + u'\n' +
                                kClick + u"\n// not set by the host: field \"mail\" (email)\n"_s +
                                kClick + u'\n' + clickedLine + u'\n');
    // The copied text also differs from the file's by leaving out the page row and the line break
    // at the end.
    QCOMPARE(script.snippets(), kCall + u'\n' + kClick +
                                    u"\n// not set by the host: field \"mail\" (email)\n"_s +
                                    kClick);
    // Read back, row 3 is plain "greyed": the evidence set on it above did not reach the text.
    QCOMPARE(rowsInShort(readScript(script.text()).rows),
             (QStringList{u"P"_s, u"seen"_s, u"-"_s, u"greyed"_s, u"seen"_s}));
}

void TestEvidenceLine::recordsGiveNoTypedValue_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    // The value the evidence may hold; empty where the record's value must be dropped.
    QTest::addColumn<QString>("seenValue");
    QTest::newRow("text") << u"text"_s << u"Ann"_s << QString();
    QTest::newRow("password") << u"password"_s << u"hunter2"_s << QString();
    QTest::newRow("hidden") << u"hidden"_s << u"t0k3n"_s << QString();
    QTest::newRow("text area") << u"textarea"_s << u"a note"_s << QString();
    // The value of a list tells what the person chose, so it is dropped like typed text.
    QTest::newRow("list") << u"select-one"_s << u"fr"_s << QString();
    QTest::newRow("submit") << u"submit"_s << u"Send"_s << QString();
    QTest::newRow("radio button") << u"radio"_s << u"pro"_s << u"pro"_s;
    // The type is compared without regard to letter case, so "CheckBox" keeps its value as
    // "checkbox" would.
    QTest::newRow("checkbox, letter case of the type")
        << u"CheckBox"_s << u"agreed"_s << u"agreed"_s;
}

void TestEvidenceLine::recordsGiveNoTypedValue()
{
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, seenValue);
    const SeenField seen = seenField(input(type, value), nullptr);
    QCOMPARE(seen.value, seenValue);
    // Searches the whole line, in case the value slipped in by way of another item. A value in the
    // data must therefore not occur in the line's fixed words or in the name "choice".
    if (seenValue.isEmpty())
        QVERIFY(!evidenceLine({{0, {}, {}, {}}, seen}).contains(value));
}

// With the page's facts, the field takes them; without, a hidden input is the only one known not
// to show. The form's action keeps its query's keys, never their values; only a list has options.
void TestEvidenceLine::factsOrRecordsAlone()
{
    myForm form;
    form.index = 1;
    form.name = u"signup"_s;
    form.action = u"https://ann:pw@x.test/join?ref=mail&code=s3cret#top"_s;
    myInput list = input(u"select-one"_s, u"fr"_s);
    list.Options = {u"Germany"_s, u"France"_s};
    list.OptionValues = {u"de"_s, u"fr"_s};
    // Has the same options as the list, to show that the type decides whether they are kept, not
    // whether there are any.
    myInput fieldset = input(u"fieldset"_s, {});
    fieldset.Options = list.Options;
    fieldset.OptionValues = list.OptionValues;
    // In order: id, label, placeholder, aria-label, shown name and whether it is visible.
    const FieldFacts facts{u"c"_s, u"Land"_s, u"pick"_s, u"Country"_s, u"Land"_s, false};
    // The facts are found by index: the form has index 1, so its entry is the second, and the list
    // has index 4, so four empty entries stand before its own.
    const PageFacts page{{}, {u"signup-form"_s, {{}, {}, {}, {}, facts}}};

    const StepEvidence seen = evidenceOf(form, list, page);
    QCOMPARE(seen.form,
             (SeenForm{1, u"signup"_s, u"signup-form"_s, u"https://ann@x.test/join?ref&code"_s}));
    // The record's value "fr" is missing here, and the field is not visible because the facts say
    // so.
    QCOMPARE(seen.field, (SeenField{4,
                                    u"choice"_s,
                                    u"select-one"_s,
                                    u"c"_s,
                                    u"Land"_s,
                                    u"pick"_s,
                                    u"Country"_s,
                                    {},
                                    {{u"de"_s, u"Germany"_s}, {u"fr"_s, u"France"_s}},
                                    false}));
    QVERIFY(seenField(fieldset, nullptr).options.empty());

    // Facts that do not reach the form or the field are none.
    const StepEvidence alone = evidenceOf(form, list, PageFacts{{}});
    QCOMPARE(alone.form.id, QString());
    QCOMPARE(alone.field.label, QString());
    // Without facts a field counts as visible; only the type hidden says otherwise, as the next
    // check shows.
    QVERIFY(alone.field.visible);
    QVERIFY(!seenField(input(u"hidden"_s, {}), nullptr).visible);
    // A form without an action gives an empty text, not an address made up from nothing.
    QCOMPARE(seenForm(myForm{}, nullptr).action, QString());
}

// Works on texts and records only, so no window system is needed to run it.
QTEST_GUILESS_MAIN(TestEvidenceLine)
#include "tst_evidenceline.moc"
