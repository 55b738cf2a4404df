// The two reports a run writes for machines, read back the way their readers read them: the JSON
// document field by field, the JUnit file by a schema validator and element by element.
#include "run/JsonReport.h"
#include "run/JunitReport.h"
#include "run/XmlText.h"
#include "support/XmlSchema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

// Feeds hand-made RunReport values to jsonReport and junitReport and compares the output with
// expectations written out in full. JSON is compared as parsed objects. JUnit output goes through
// schemaProblems, then readJunit turns it into plain structs, which countMismatches and listing
// reduce to string lists, so that a failed comparison prints readable lines. The expected
// documents and listings repeat the builders' texts, counts and times, so a builder and its
// expectations have to change together. xmlSafeText and schemaProblems, which the JUnit tests lean
// on, have tables of their own. The declaration here serves the RunReport columns of the data
// tables.
Q_DECLARE_METATYPE(RunReport)

namespace {

// The step constants are shared by the report builders and the JUnit listings, but the expected
// JSON spells the same texts out again with its own escaping, so an edit here must be repeated
// there.
const QString kNameStep = u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; "
                          u"\"name\"; \"Ada\" )"_s;
const QString kOptInStep =
    u"QEV( \"WebView.SetFormInputChecked\" ; $WebViewerRef; \"signup\"; 4; 1 )"_s;
const QString kMailStep = u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; "
                          u"\"user_mail\"; $mail )"_s;
// Differs from kMailStep only in the field name. It serves twice: as the proposed fix in
// checkReport and as the step actually played in playReport.
const QString kMailFix =
    u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"mail\"; $mail )"_s;
const QString kPlanStep = u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; "
                          u"\"plan\"; \"Gold\" )"_s;
const QString kPhoneStep = u"QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; "
                           u"\"phone\"; $phone )"_s;
const QString kSendStep = u"QEV( \"WebView.SubmitForm\" ; $WebViewerRef; \"signup\" )"_s;

// Quotes, markup, the end of a CDATA section, control characters, non-ASCII and a lone surrogate.
const QString kOddText = u"\"quoted\" 'too' <b>bold</b> & &amp; ]]> bell\a escape\x1b tab\t "
                         u"Grüße — 日本 😀 lone "_s +
                         QChar(0xD800) + u" end"_s;
// The same as an XML file carries it.
const QString kOddTextInXml = u"\"quoted\" 'too' <b>bold</b> & &amp; ]]> bell\uFFFD "
                              u"escape\uFFFD tab\t Grüße — 日本 😀 lone \uFFFD end"_s;

// Takes ms before fix, while StepOutcome is filled with fix before ms, so the order in the braces
// matters. The last member joins the verdict's words and the reason, as in "fails: no field
// "user_mail"", which is the form the JUnit failure text shows. With an empty reason it ends in a
// bare colon and space.
StepOutcome step(int line, const QString& text, Verdict verdict, const QString& reason,
                 std::optional<qint64> ms = std::nullopt,
                 std::optional<ReportedFix> fix = std::nullopt)
{
    return {
        line, text, verdict, reason, std::move(fix), ms, verdictWords(verdict) + u": "_s + reason};
}

// A check of one script without --page: one step of each verdict, a fix for the failing one.
RunReport checkReport()
{
    // The row number stays at its default, which the JSON shows as 0 and which leaves the JUnit
    // suite name without a "(row N)" part.
    RowReport row;
    // Line numbers jump from 5 to 7 on purpose for the expectations: a step is named by its line
    // in the script, not by its place in this list.
    row.steps = {
        step(1, kNameStep, Verdict::Ok, u"form \"signup\", field \"name\""_s),
        step(2, kOptInStep, Verdict::Fragile, u"by position: a field added above breaks it"_s),
        step(3, kMailStep, Verdict::Fails, u"no field \"user_mail\""_s, std::nullopt,
             ReportedFix{kMailFix, u"its label reads \"Mail\""_s}),
        step(4, kPlanStep, Verdict::Changed, u"\"plan\" no longer offers \"Gold\""_s),
        step(5, kPhoneStep, Verdict::NeedsValue, u"$phone"_s),
        step(7, kSendStep, Verdict::NotChecked, u"after a step that loads another page"_s),
    };
    row.summary = u"1 ok, 1 fragile, 1 fails, 1 changed, 1 needs a value"_s;
    // Only the row has a time here. The steps have none, so JSON gives them null and JUnit 0.000,
    // while the suite still reports 0.140.
    row.ms = 140;
    // The empty run page becomes null in JSON, although the script has a page of its own.
    return {
        u"check"_s, {}, {{u"forms/sign-up.v2.txt"_s, u"file:///srv/sign-up.html"_s, {}, {row}}}};
}

// A play with a values table: a failed step and dialogs in row 1, an error in row 2, and a second
// script that could not be read.
RunReport playReport()
{
    RowReport first;
    first.row = 1;
    // The steps take 15 + 1200 = 1215 ms but the row 1500, so a suite time that was summed from
    // its testcases instead of taken from the row would show up in the listing.
    first.steps = {
        step(1, kNameStep, Verdict::Passed, {}, 15),
        step(3, kMailFix, Verdict::Failed, u"the field \"mail\" is disabled"_s, 1200),
        step(7, kSendStep, Verdict::NotPlayed, {}),
    };
    first.summary = u"1 passed, 1 failed, 1 not played"_s;
    first.dialogs = {u"alert \"Saved\""_s, u"confirm \"Leave this page?\""_s};
    first.ms = 1500;
    RowReport second;
    second.row = 2;
    second.steps = {step(1, kNameStep, Verdict::Passed, {}, 9)};
    second.summary = u"1 passed"_s;
    // The row has an error although its one step passed, so JUnit has to add a testcase for the
    // error: two tests, one of them an error.
    second.error = u"the page stopped answering after 30 s"_s;
    second.ms = 30012;
    const QString page = u"http://127.0.0.1:8080/sign-up.html"_s;
    return {u"play"_s,
            page,
            {{u"sign-up.txt"_s, page, {}, {first, second}},
             {u"missing.txt"_s, page, u"cannot be read: No such file or directory"_s, {}}}};
}

// Puts kOddText into every free text that jsonKeepsAnyText and oddTextsListing look at. The second
// dialog is plain, which shows that dialogs stay separate lines in system-out.
RunReport oddTextsReport()
{
    RowReport row;
    row.steps = {
        step(1, kOddText, Verdict::Fails, kOddText, std::nullopt, ReportedFix{kOddText, kOddText}),
        step(2, kOddText, Verdict::NotChecked, kOddText),
    };
    row.summary = kOddText;
    row.error = kOddText;
    row.dialogs = {kOddText, u"second"_s};
    row.ms = 7;
    return {u"fix"_s, kOddText, {{kOddText, {}, {}, {row}}}};
}

// A parse error only warns, because this helper is not a test function. It then yields an empty
// object, so a caller has to make sure that its expected side is not empty too.
QJsonObject parsedJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("%s", qPrintable(error.errorString()));
    return document.object();
}

// The JUnit file as a CI server reads it.
struct JunitCase
{
    QXmlStreamAttributes attributes;
    std::vector<std::pair<QString, QXmlStreamAttributes>> outcomes; // failure, error, skipped
    // Runs parallel to outcomes: entry i is the text inside outcome element i, empty when the
    // element has none.
    QStringList outcomeTexts;
};

struct JunitSuite
{
    QXmlStreamAttributes attributes;
    QStringList properties; // "name = value"
    std::vector<JunitCase> cases;
    QString systemOut;
};

struct JunitFile
{
    QXmlStreamAttributes attributes;
    std::vector<JunitSuite> suites;
    QString problem; // why the reader stopped, when it did
};

// Copies the value out of the attributes. An absent attribute reads as an empty string, the same
// as one that is present but empty.
QString valueOf(const QXmlStreamAttributes& attributes, const QString& name)
{
    return attributes.value(name).toString();
}

// Expects the reader on the start tag of a testcase and leaves it on the matching end tag, which
// is what the loop in readSuite needs to go on with the next sibling.
JunitCase readCase(QXmlStreamReader& xml)
{
    JunitCase testcase{xml.attributes(), {}, {}};
    while (xml.readNextStartElement()) {
        // Name and attributes must be taken before readElementText, which moves the reader on to
        // the end tag. That call also raises a reader error if the outcome has child elements, and
        // readJunit then reports it.
        testcase.outcomes.emplace_back(xml.name().toString(), xml.attributes());
        testcase.outcomeTexts << xml.readElementText();
    }
    return testcase;
}

// Like readCase, starts on the element's start tag and ends on its end tag. Each branch has to
// consume its child completely, or the loop would lose its level in the document.
JunitSuite readSuite(QXmlStreamReader& xml)
{
    JunitSuite suite{xml.attributes(), {}, {}, {}};
    while (xml.readNextStartElement()) {
        if (xml.name() == u"properties"_s) {
            while (xml.readNextStartElement()) {
                suite.properties << valueOf(xml.attributes(), u"name"_s) + u" = "_s +
                                        valueOf(xml.attributes(), u"value"_s);
                // Steps over the property's end tag. Without it the inner loop would meet that end
                // tag next, take it for the end of the list and stop after the first property.
                xml.skipCurrentElement();
            }
        } else if (xml.name() == u"testcase"_s) {
            suite.cases.push_back(readCase(xml));
        } else if (xml.name() == u"system-out"_s) {
            suite.systemOut = xml.readElementText();
        } else {
            // Unknown children are passed over without complaint, since judging which elements are
            // allowed is left to the schema check.
            xml.skipCurrentElement();
        }
    }
    return suite;
}

// With a root other than testsuites the result is empty and carries no problem. The children of
// testsuites are read as suites without a look at their names.
JunitFile readJunit(const QByteArray& bytes)
{
    JunitFile file;
    QXmlStreamReader xml(bytes);
    if (xml.readNextStartElement() && xml.name() == u"testsuites"_s) {
        file.attributes = xml.attributes();
        while (xml.readNextStartElement())
            file.suites.push_back(readSuite(xml));
    }
    // Asked only after all loops have ended, because readNextStartElement returns false both at
    // the end of an element and on an error. Callers check problem first, since a file that broke
    // off still holds the suites read up to then.
    if (xml.hasError())
        file.problem = u"line %1: %2"_s.arg(QString::number(xml.lineNumber()), xml.errorString());
    return file;
}

QString countsOf(const QXmlStreamAttributes& attributes)
{
    // The many-argument form of arg fills all places in one pass, so a percent sign and digit
    // inside a name would not be taken for a place. An absent attribute leaves a gap after its
    // label.
    return u"%1: tests %2, failures %3, errors %4, skipped %5, time %6"_s.arg(
        valueOf(attributes, u"name"_s), valueOf(attributes, u"tests"_s),
        valueOf(attributes, u"failures"_s), valueOf(attributes, u"errors"_s),
        valueOf(attributes, u"skipped"_s), valueOf(attributes, u"time"_s));
}

// The file as lines: the run's counts, then each suite's, its properties, its testcases with
// their outcomes and the outcomes' texts, and its system-out.
QStringList listing(const JunitFile& file)
{
    QStringList lines{countsOf(file.attributes)};
    for (const JunitSuite& suite : file.suites) {
        lines << countsOf(suite.attributes);
        for (const QString& property : suite.properties)
            lines << u"  "_s + property;
        for (const JunitCase& testcase : suite.cases) {
            // Depth is shown by indentation: two spaces for testcases, four for outcomes, six for
            // the lines of an outcome's text.
            lines << u"  %1 [%2] %3"_s.arg(valueOf(testcase.attributes, u"name"_s),
                                           valueOf(testcase.attributes, u"classname"_s),
                                           valueOf(testcase.attributes, u"time"_s));
            for (std::size_t i = 0; i < testcase.outcomes.size(); ++i) {
                const auto& [outcome, attributes] = testcase.outcomes[i];
                // The type is shown in brackets only if the attribute exists, so a listing tells
                // "failure (fails) ..." from "skipped ..." and would reveal a type turning up on
                // an error or a skip.
                const QString type = attributes.hasAttribute(u"type"_s)
                                         ? u" ("_s + valueOf(attributes, u"type"_s) + u')'
                                         : QString();
                lines << u"    "_s + outcome + type + u' ' + valueOf(attributes, u"message"_s);
                const QString& text = testcase.outcomeTexts[qsizetype(i)];
                // Empty lines are dropped, so the listing does not depend on blank or trailing
                // line breaks in the text.
                for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
                    lines << u"      "_s + line;
            }
        }
        for (const QString& line : suite.systemOut.split(u'\n', Qt::SkipEmptyParts))
            lines << u"  out: "_s + line;
    }
    return lines;
}

// Where the counting attributes disagree with the elements they count, or the run's with the
// sum of its suites'.
QStringList countMismatches(const JunitFile& file)
{
    QStringList mismatches;
    const QStringList counted{u"tests"_s, u"failures"_s, u"errors"_s, u"skipped"_s};
    QMap<QString, int> total;
    qint64 totalMs = 0;
    for (const JunitSuite& suite : file.suites) {
        // Tests are the testcase elements themselves. The other counts start out missing, and
        // value() reads a missing key as 0.
        QMap<QString, int> found{{u"tests"_s, int(suite.cases.size())}};
        for (const JunitCase& testcase : suite.cases) {
            // Turns element names into attribute names: failure counts under failures, error under
            // errors, and skipped is already the same word. Any other element is counted under its
            // own name, which is never compared.
            for (const auto& [outcome, attributes] : testcase.outcomes)
                ++found[outcome == u"failure"_s ? u"failures"_s
                        : outcome == u"error"_s ? u"errors"_s
                                                : outcome];
        }
        for (const QString& count : counted) {
            // An absent attribute converts to 0 and so agrees with a count of none; listing is the
            // check that shows the difference.
            if (suite.attributes.value(count).toInt() != found.value(count))
                mismatches << countsOf(suite.attributes) + u": "_s + count;
            // Sums what was found, not what the suite claims, so a wrong suite count cannot carry
            // over into the run's expected total.
            total[count] += found.value(count);
        }
        // Times are compared as whole milliseconds, because sums of decimal fractions in floating
        // point need not come out equal. For the play, 1500 + 30012 + 0 gives 31512, against the
        // run's 31.512.
        totalMs += qRound64(suite.attributes.value(u"time"_s).toDouble() * 1000);
    }
    for (const QString& count : counted) {
        if (file.attributes.value(count).toInt() != total.value(count))
            mismatches << u"the run's "_s + count;
    }
    if (qRound64(file.attributes.value(u"time"_s).toDouble() * 1000) != totalMs)
        mismatches << u"the run's time"_s;
    return mismatches;
}

// The plain listing has two failures, fails and changed. Strict adds the fragile step as a third.
// The step that needs a value has no outcome and so counts as passed, and the one not checked is
// the single skip.
QStringList checkListing(bool strict)
{
    const QString counts =
        u"tests 6, failures %1, errors 0, skipped 1, time 0.140"_s.arg(strict ? 3 : 2);
    const auto testcase = [](int line, const QString& text) {
        return u"  line %1: %2 [forms/sign-up.v2.txt] 0.000"_s.arg(QString::number(line), text);
    };
    QStringList lines{
        u"quilmar-run check: "_s + counts,
        u"forms/sign-up.v2.txt: "_s + counts,
        u"  page = file:///srv/sign-up.html"_s,
        testcase(1, kNameStep),
        testcase(2, kOptInStep),
    };
    if (strict) {
        lines += QStringList{u"    failure (fragile) by position: a field added above breaks it"_s,
                             u"      fragile: by position: a field added above breaks it"_s};
    }
    lines += QStringList{
        testcase(3, kMailStep),
        u"    failure (fails) no field \"user_mail\""_s,
        u"      fails: no field \"user_mail\""_s,
        u"      fix: "_s + kMailFix,
        u"      evidence: its label reads \"Mail\""_s,
        testcase(4, kPlanStep),
        u"    failure (changed) \"plan\" no longer offers \"Gold\""_s,
        u"      changed: \"plan\" no longer offers \"Gold\""_s,
        testcase(5, kPhoneStep),
        testcase(7, kSendStep),
        u"    skipped after a step that loads another page"_s,
    };
    return lines;
}

// Each row becomes a suite, and so does the unreadable script. A row's error adds a testcase named
// "page" and a script's error one named "script", which makes 3 + 2 + 1 = 6 tests with 2 errors.
// The unplayed step has no reason, so its skip carries the verdict's words as its message.
QStringList playListing()
{
    return {
        u"quilmar-run play: tests 6, failures 1, errors 2, skipped 1, time 31.512"_s,
        u"sign-up.txt (row 1): tests 3, failures 1, errors 0, skipped 1, time 1.500"_s,
        u"  page = http://127.0.0.1:8080/sign-up.html"_s,
        u"  line 1: "_s + kNameStep + u" [sign-up.txt] 0.015"_s,
        u"  line 3: "_s + kMailFix + u" [sign-up.txt] 1.200"_s,
        u"    failure (failed) the field \"mail\" is disabled"_s,
        u"      failed: the field \"mail\" is disabled"_s,
        u"  line 7: "_s + kSendStep + u" [sign-up.txt] 0.000"_s,
        u"    skipped not played"_s,
        u"  out: alert \"Saved\""_s,
        u"  out: confirm \"Leave this page?\""_s,
        u"sign-up.txt (row 2): tests 2, failures 0, errors 1, skipped 0, time 30.012"_s,
        u"  page = http://127.0.0.1:8080/sign-up.html"_s,
        u"  line 1: "_s + kNameStep + u" [sign-up.txt] 0.009"_s,
        u"  page [sign-up.txt] 0.000"_s,
        u"    error the page stopped answering after 30 s"_s,
        u"missing.txt: tests 1, failures 0, errors 1, skipped 0, time 0.000"_s,
        u"  page = http://127.0.0.1:8080/sign-up.html"_s,
        u"  script [missing.txt] 0.000"_s,
        u"    error cannot be read: No such file or directory"_s,
    };
}

// Two steps and the row's error make three tests. There is no page line under the suite because
// the script has no page.
QStringList oddTextsListing()
{
    // The tab must survive in attributes too. XML readers turn a raw tab in an attribute value
    // into a space, so it comes back only if it was written as a character reference.
    const QString odd = kOddTextInXml;
    return {
        u"quilmar-run fix: tests 3, failures 1, errors 1, skipped 1, time 0.007"_s,
        odd + u": tests 3, failures 1, errors 1, skipped 1, time 0.007"_s,
        u"  line 1: %1 [%1] 0.000"_s.arg(odd),
        u"    failure (fails) "_s + odd,
        u"      fails: "_s + odd,
        u"      fix: "_s + odd,
        u"      evidence: "_s + odd,
        u"  line 2: %1 [%1] 0.000"_s.arg(odd),
        u"    skipped "_s + odd,
        u"  page [%1] 0.000"_s.arg(odd),
        u"    error "_s + odd,
        u"  out: "_s + odd,
        u"  out: second"_s,
    };
}

// Builds a string from bare UTF-16 units, so that the table can hold lone surrogates and a zero
// unit. The length is passed explicitly, so a zero does not end the string, and toString copies
// the units before the list goes away.
QString units(std::initializer_list<char16_t> units)
{
    return QStringView(units.begin(), qsizetype(units.size())).toString();
}

// The broken documents are made from this one by text replacement, so spacing and attribute order
// count: a pattern that no longer matches leaves the document valid and its row fails.
const QByteArray kValidSuite = R"(<?xml version="1.0" encoding="UTF-8"?>
<testsuites name="run" tests="1" failures="1" errors="0" skipped="0" time="0.5">
  <testsuite name="a.txt" tests="1" failures="1" time="0.5" timestamp="2026-03-01T10:00:00">
    <properties><property name="page" value="sign-up.html"/></properties>
    <testcase name="line 1: step" classname="a.txt" time="0.5">
      <failure message="fails" type="fails">why</failure>
    </testcase>
    <system-out>alert "Saved"</system-out>
  </testsuite>
</testsuites>
)";

} // namespace

// Qt Test runs each slot once per row of the slot with the same name and "_data" added, so the two
// names have to be kept in step.
class TestRunReports : public QObject
{
    Q_OBJECT
private slots:
    void jsonCarriesEveryField_data();
    void jsonCarriesEveryField();
    void jsonKeepsAnyText();
    void junitIsValidAndAddsUp_data();
    void junitIsValidAndAddsUp();
    void junitReadsBack_data();
    void junitReadsBack();
    void xmlSafeTextKeepsOnlyWhatXmlCarries_data();
    void xmlSafeTextKeepsOnlyWhatXmlCarries();
    void schemaTellsValidFromBroken_data();
    void schemaTellsValidFromBroken();
    void aMissingValidatorIsAComplaint();
};

void TestRunReports::jsonCarriesEveryField_data()
{
    QTest::addColumn<RunReport>("report");
    // Expectations are compared after parsing, so key order and line breaks are free. The raw
    // strings need the json delimiter because the step texts contain a closing bracket followed by
    // a quote, which would end a plain raw string.
    QTest::addColumn<QByteArray>("expected");

    // The steps start each line: their texts are long.
    QTest::newRow("a check without a page") << checkReport() << QByteArray(R"json({
"command": "check", "page": null, "scripts": [{
 "script": "forms/sign-up.v2.txt", "page": "file:///srv/sign-up.html", "error": null,
 "rows": [{"row": 0, "error": null, "dialogs": [], "ms": 140,
  "summary": "1 ok, 1 fragile, 1 fails, 1 changed, 1 needs a value",
  "steps": [
{"line": 1, "verdict": "ok", "reason": "form \"signup\", field \"name\"", "fix": null, "ms": null,
 "text": "QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"name\"; \"Ada\" )"},
{"line": 2, "verdict": "fragile", "reason": "by position: a field added above breaks it",
 "fix": null, "ms": null,
 "text": "QEV( \"WebView.SetFormInputChecked\" ; $WebViewerRef; \"signup\"; 4; 1 )"},
{"line": 3, "verdict": "fails", "reason": "no field \"user_mail\"", "ms": null,
 "text": "QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"user_mail\"; $mail )",
 "fix": {"evidence": "its label reads \"Mail\"",
  "text": "QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"mail\"; $mail )"}},
{"line": 4, "verdict": "changed", "reason": "\"plan\" no longer offers \"Gold\"",
 "fix": null, "ms": null,
 "text": "QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"plan\"; \"Gold\" )"},
{"line": 5, "verdict": "needs a value", "reason": "$phone", "fix": null, "ms": null,
 "text": "QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"phone\"; $phone )"},
{"line": 7, "verdict": "not checked", "reason": "after a step that loads another page",
 "fix": null, "ms": null,
 "text": "QEV( \"WebView.SubmitForm\" ; $WebViewerRef; \"signup\" )"}]}]}]})json");

    QTest::newRow("a play of two rows and a script not read") << playReport() << QByteArray(R"json({
"command": "play", "page": "http://127.0.0.1:8080/sign-up.html", "scripts": [
 {"script": "sign-up.txt", "page": "http://127.0.0.1:8080/sign-up.html", "error": null, "rows": [
  {"row": 1, "error": null, "ms": 1500, "summary": "1 passed, 1 failed, 1 not played",
   "dialogs": ["alert \"Saved\"", "confirm \"Leave this page?\""],
   "steps": [
{"line": 1, "verdict": "passed", "reason": "", "fix": null, "ms": 15,
 "text": "QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"name\"; \"Ada\" )"},
{"line": 3, "verdict": "failed", "reason": "the field \"mail\" is disabled", "fix": null,
 "ms": 1200,
 "text": "QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"mail\"; $mail )"},
{"line": 7, "verdict": "not played", "reason": "", "fix": null, "ms": null,
 "text": "QEV( \"WebView.SubmitForm\" ; $WebViewerRef; \"signup\" )"}]},
  {"row": 2, "error": "the page stopped answering after 30 s", "ms": 30012,
   "summary": "1 passed", "dialogs": [],
   "steps": [
{"line": 1, "verdict": "passed", "reason": "", "fix": null, "ms": 9,
 "text": "QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"name\"; \"Ada\" )"}]}]},
 {"script": "missing.txt", "page": "http://127.0.0.1:8080/sign-up.html",
  "error": "cannot be read: No such file or directory", "rows": []}]})json");
}

void TestRunReports::jsonCarriesEveryField()
{
    QFETCH(RunReport, report);
    QFETCH(QByteArray, expected);
    const QJsonObject wanted = parsedJson(expected);
    // Guards the comparison below: if both documents failed to parse, two empty objects would be
    // equal and the test would pass.
    QVERIFY(!wanted.isEmpty());
    const QByteArray json = jsonReport(report);
    // Indentation has to be checked on the bytes, since parsing loses it.
    QVERIFY2(json.startsWith("{\n    \""), json.left(40).constData()); // indented
    const QJsonObject written = parsedJson(json);
    QVERIFY2(written == wanted, json.constData());
}

// UTF-8 has no form for a lone surrogate, so the one in kOddText can only come back equal if the
// document holds it as an escape, while the other non-ASCII characters must stand as they are.
void TestRunReports::jsonKeepsAnyText()
{
    const QByteArray json = jsonReport(oddTextsReport());
    QVERIFY(json.contains(u"Grüße — 日本 😀"_s.toUtf8())); // UTF-8, not escaped
    const QJsonObject document = parsedJson(json);
    QCOMPARE(document.value(u"page"_s).toString(), kOddText);
    const QJsonObject script = document.value(u"scripts"_s).toArray().at(0).toObject();
    QCOMPARE(script.value(u"script"_s).toString(), kOddText);
    const QJsonObject row = script.value(u"rows"_s).toArray().at(0).toObject();
    QCOMPARE(row.value(u"summary"_s).toString(), kOddText);
    QCOMPARE(row.value(u"error"_s).toString(), kOddText);
    QCOMPARE(row.value(u"dialogs"_s).toArray().at(0).toString(), kOddText);
    const QJsonObject step = row.value(u"steps"_s).toArray().at(0).toObject();
    QCOMPARE(step.value(u"text"_s).toString(), kOddText);
    QCOMPARE(step.value(u"reason"_s).toString(), kOddText);
    const QJsonObject fix = step.value(u"fix"_s).toObject();
    QCOMPARE(fix.value(u"text"_s).toString(), kOddText);
    QCOMPARE(fix.value(u"evidence"_s).toString(), kOddText);
}

void TestRunReports::junitIsValidAndAddsUp_data()
{
    QTest::addColumn<RunReport>("report");
    QTest::addColumn<bool>("strict");

    // Both modes run over the three reports, since strict moves the fragile step among the
    // failures and the counts must still add up.
    for (const bool strict : {false, true}) {
        const char* mode = strict ? ", strict" : "";
        QTest::addRow("check%s", mode) << checkReport() << strict;
        QTest::addRow("play%s", mode) << playReport() << strict;
        QTest::addRow("odd texts%s", mode) << oddTextsReport() << strict;
    }
    // The empty case: a run without any suite must still be a valid document, with all its sums at
    // zero.
    QTest::newRow("no scripts") << RunReport{u"check"_s, {}, {}} << false;
}

void TestRunReports::junitIsValidAndAddsUp()
{
    QFETCH(RunReport, report);
    QFETCH(bool, strict);
    const QByteArray junit = junitReport(report, strict);
    // Compares the first bytes exactly, so a byte order mark or white space before the declaration
    // fails as well.
    QVERIFY2(junit.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"),
             junit.left(60).constData());
    // An empty string means that the document is valid. The counts come afterwards because a
    // schema can check that a count is a number, not that it matches the elements.
    const QString problems = schemaProblems(junit);
    QVERIFY2(problems.isEmpty(), qPrintable(problems + u'\n' + QString::fromUtf8(junit)));
    const JunitFile file = readJunit(junit);
    QVERIFY2(file.problem.isEmpty(), qPrintable(file.problem));
    const QStringList mismatches = countMismatches(file);
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(u'\n')));
}

void TestRunReports::junitReadsBack_data()
{
    QTest::addColumn<RunReport>("report");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("check") << checkReport() << false << checkListing(false);
    // Only this report has a strict row, as it is the only one with a fragile step.
    QTest::newRow("check, strict: fragile fails") << checkReport() << true << checkListing(true);
    QTest::newRow("play") << playReport() << false << playListing();
    QTest::newRow("odd texts") << oddTextsReport() << false << oddTextsListing();
}

void TestRunReports::junitReadsBack()
{
    QFETCH(RunReport, report);
    QFETCH(bool, strict);
    QFETCH(QStringList, expected);
    const JunitFile file = readJunit(junitReport(report, strict));
    QVERIFY2(file.problem.isEmpty(), qPrintable(file.problem));
    QCOMPARE(listing(file), expected);
}

void TestRunReports::xmlSafeTextKeepsOnlyWhatXmlCarries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("safe");

    QTest::newRow("non-ASCII, a pair of surrogates") << u"Grüße 日本 😀"_s << u"Grüße 日本 😀"_s;
    QTest::newRow("tab, line feed, carriage return")
        << units({u'a', u'\t', u'b', u'\n', u'c', u'\r', u'd'})
        << units({u'a', u'\t', u'b', u'\n', u'c', u'\r', u'd'});
    // Each forbidden unit is replaced by one U+FFFD, neither dropped nor merged with its
    // neighbours, so the text keeps its length in UTF-16 units.
    QTest::newRow("other control characters")
        << units({0x0, u'a', 0x1, 0x8, 0xB, 0xC, 0x1F, u'b'})
        << units({0xFFFD, u'a', 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, u'b'});
    // These units are the nearest allowed neighbours of forbidden ranges: 0xD7FF and 0xE000 lie on
    // either side of the surrogates, and 0xFFFD just below the two non-characters. A range check
    // that is off by one fails here.
    QTest::newRow("delete and the edges of the surrogates are carried")
        << units({0x7F, 0xD7FF, 0xE000, 0xFFFD}) << units({0x7F, 0xD7FF, 0xE000, 0xFFFD});
    QTest::newRow("the two non-characters") << units({0xFFFE, 0xFFFF}) << units({0xFFFD, 0xFFFD});
    QTest::newRow("a high surrogate at the end") << units({u'a', 0xD83D}) << units({u'a', 0xFFFD});
    QTest::newRow("a low surrogate first") << units({0xDE00, u'a'}) << units({0xFFFD, u'a'});
    // The first high surrogate is followed by another high one, so it is replaced alone. The
    // second must still be paired with the low one after it, so a replacement must not swallow the
    // next unit.
    QTest::newRow("two high surrogates, then a low one")
        << units({0xD83D, 0xD83D, 0xDE00}) << units({0xFFFD, 0xD83D, 0xDE00});
    QTest::newRow("a pair the wrong way round")
        << units({0xDE00, 0xD83D}) << units({0xFFFD, 0xFFFD});
}

void TestRunReports::xmlSafeTextKeepsOnlyWhatXmlCarries()
{
    QFETCH(QString, text);
    QFETCH(QString, safe);
    QCOMPARE(xmlSafeText(text), safe);
}

void TestRunReports::schemaTellsValidFromBroken_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("complaint"); // part of xmllint's; empty: the document is valid

    QTest::newRow("a valid file") << kValidSuite << QString();
    QTest::newRow("a lone testsuite")
        << QByteArray(R"(<testsuite name="a" tests="0"/>)") << QString();
    // replace works in place, hence the copy of the constant here and in the rows below.
    QTest::newRow("a testcase without a name")
        << QByteArray(kValidSuite).replace(R"(name="line 1: step" )", "")
        << u"The attribute 'name' is required but missing"_s;
    // Breaks the writer's real output rather than the sample, which shows that the schema reaches
    // the testcases of the files junitReport makes.
    QTest::newRow("our own file without testcase names")
        << junitReport(checkReport(), false).replace("<testcase name=", "<testcase title=")
        << u"The attribute 'title' is not allowed"_s;
    // The pattern fits only the testsuite tag, because on testsuites the failures attribute is
    // followed by errors, not by time.
    QTest::newRow("a testsuite without tests")
        << QByteArray(kValidSuite).replace(R"(tests="1" failures="1" time)", "time")
        << u"The attribute 'tests' is required but missing"_s;
    // Start and end tags are renamed together, so the document stays well-formed and the complaint
    // comes from the schema, not from the parser.
    QTest::newRow("an element JUnit does not have")
        << QByteArray(kValidSuite)
               .replace("<failure ", "<warning ")
               .replace("</failure>", "</warning>")
        << u"Element 'warning': This element is not expected"_s;
    QTest::newRow("a count that is not a number")
        << QByteArray(kValidSuite).replace(R"(failures="1" time)", R"(failures="one" time)")
        << u"'one' is not a valid value"_s;
    // The closing bracket in the pattern picks out testsuites and testcase. The testsuite's time
    // is followed by a timestamp and stays as it is.
    QTest::newRow("a time that is not seconds")
        << QByteArray(kValidSuite).replace(R"(time="0.5">)", R"(time="500ms">)")
        << u"'500ms' is not a valid value"_s;
    QTest::newRow("a testcase as the root")
        << QByteArray(R"(<testcase name="a"/>)")
        << u"No matching global declaration available for the validation root"_s;
    QTest::newRow("not well-formed")
        << QByteArray(kValidSuite).replace("</testsuite>", "") << u"parser error"_s;
}

// Tests the checker that junitIsValidAndAddsUp relies on: if schemaProblems accepted everything,
// that test would pass without proving anything.
void TestRunReports::schemaTellsValidFromBroken()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, complaint);
    const QString problems = schemaProblems(xml);
    if (complaint.isEmpty())
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    else
        QVERIFY2(problems.contains(complaint), qPrintable(problems));
}

// If xmllint cannot be started, schemaProblems must say so; an empty answer would count as a valid
// document.
void TestRunReports::aMissingValidatorIsAComplaint()
{
    const QByteArray path = qgetenv("PATH");
    // PATH belongs to the whole process. The guard puts it back on every way out, including the
    // early return of a failed QVERIFY, so later tests still find their programs.
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    QVERIFY(schemaProblems(kValidSuite).contains(u"xmllint could not be started"_s));
}

QTEST_GUILESS_MAIN(TestRunReports)
#include "tst_runreports.moc"
