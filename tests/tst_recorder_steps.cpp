// The recorder's own rules: a report becomes the inspector's set snippet with the value filled in,
// values are quoted like names, changes of one field merge, pages separate the steps.
#include "forms/SnippetRules.h"
#include "recorder/FieldReport.h"
#include "recorder/StepRules.h"
#include "script/PageAddress.h"
#include "script/Script.h"
#include "script/Variables.h"
#include "support/HostText.h"

#include <QJsonArray>
#include <QTest>
#include <QUrl>

#include <functional>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(FieldReport)

namespace {

// A page of three forms: "signup" (unique) and two that share "news" but for case.
const QStringList kFormNames{u"signup"_s, u"news"_s, u"NEWS"_s};
// Names shared but for case, in ASCII and beyond, and names alike that are not the same.
const QStringList kSignupFields{u"email"_s, u"confirm"_s, u"notes"_s,  u"topics"_s, u"plan"_s,
                                u"plan"_s,  u"terms"_s,   u"Phone"_s,  u"phone"_s,  u"send"_s,
                                u"mail"_s,  QString(),    u"STRAẞE"_s, u"straße"_s, u"\u212Aey"_s,
                                u"key"_s,   u"ΟΔΟΣ"_s,    u"οδοσ"_s,   u"café"_s,   u"cafë"_s,
                                u"İd"_s,    u"id"_s,      u"maß"_s,    u"MASS"_s};

QStringList namesOf(int formIndex)
{
    return formIndex == 0 ? kSignupFields : QStringList{u"email"_s};
}

// Every name of `names` but the one at `own`: more than the listener sends, which the rules must
// sort out themselves.
QStringList othersThan(QStringList names, int own)
{
    names.removeAt(own);
    return names;
}

FieldReport reportOf(int formIndex, int index, const QString& type,
                     std::optional<QString> value = std::nullopt)
{
    FieldReport report;
    report.formIndex = formIndex;
    report.formName = kFormNames.at(formIndex);
    report.formNamesLikeIt = othersThan(kFormNames, formIndex);
    report.index = index;
    report.name = namesOf(formIndex).at(index);
    report.fieldNamesLikeIt = othersThan(namesOf(formIndex), index);
    report.type = type;
    report.value = std::move(value);
    return report;
}

// The same page as records, for the inspector.
FormList asRecords(const FieldReport& report)
{
    FormList forms;
    for (int i = 0; i < kFormNames.size(); ++i) {
        auto form = std::make_shared<myForm>();
        form->index = i;
        form->name = kFormNames.at(i);
        if (i == report.formIndex) {
            const QStringList fieldNames = namesOf(i);
            for (int j = 0; j < fieldNames.size(); ++j) {
                auto field = std::make_shared<myInput>();
                field->index = j;
                field->name = fieldNames.at(j);
                field->type = j == report.index ? report.type : u"text"_s;
                form->inputs.push_back(field);
            }
        }
        forms.push_back(form);
    }
    return forms;
}

StepRow step(int index, const QString& type, const QString& value)
{
    return stepFor(reportOf(0, index, type, value), {});
}

} // namespace

class TestRecorderSteps : public QObject
{
    Q_OBJECT
private slots:
    void sameSnippetAsTheInspector_data();
    void sameSnippetAsTheInspector();
    void valueQuoting_data();
    void valueQuoting();
    void fieldColumn_data();
    void fieldColumn();
    void notSetLines_data();
    void notSetLines();
    void placeholdersAreNamedAfterTheirFields();
    void changesOfOneFieldMerge();
    void fieldsInFramesMergeByTheirNumber();
    void pagesSeparateSteps();
    void pageRowAddress_data();
    void pageRowAddress();
    void malformedReports_data();
    void malformedReports();
};

// The inspector's set snippet, with its placeholder replaced by the user's value or state.
void TestRecorderSteps::sameSnippetAsTheInspector_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("argument");

    QTest::newRow("text") << 0 << 0 << "text" << false << "$Value"
                          << R"("x")";
    QTest::newRow("textarea") << 0 << 2 << "textarea" << false << "$Value"
                              << R"("x")";
    QTest::newRow("select-multiple") << 0 << 3 << "select-multiple" << false << "$Value"
                                     << R"("x")";
    QTest::newRow("radio by position") << 0 << 5 << "radio" << true << "; 1 )"
                                       << "; 1 )";
    QTest::newRow("checkbox ticked") << 0 << 6 << "checkbox" << true << "; 1 )"
                                     << "; 1 )";
    QTest::newRow("checkbox unticked") << 0 << 6 << "CheckBox" << false << "; 1 )"
                                       << "; 0 )";
    QTest::newRow("name shared but for case") << 0 << 8 << "text" << false << "$Value"
                                              << R"("x")";
    QTest::newRow("submit") << 0 << 9 << "submit" << false << ""
                            << "";
    QTest::newRow("no name") << 0 << 11 << "hidden" << false << "$Value"
                             << R"("x")";
    QTest::newRow("form name shared but for case") << 2 << 0 << "text" << false << "$Value"
                                                   << R"("x")";
    QTest::newRow("sharp s and capital sharp s") << 0 << 13 << "text" << false << "$Value"
                                                 << R"("x")";
    QTest::newRow("Kelvin sign and k") << 0 << 14 << "text" << false << "$Value"
                                       << R"("x")";
    QTest::newRow("final and medial sigma") << 0 << 17 << "text" << false << "$Value"
                                            << R"("x")";
    QTest::newRow("accents differ") << 0 << 18 << "text" << false << "$Value"
                                    << R"("x")";
    QTest::newRow("dotted capital I and i") << 0 << 20 << "text" << false << "$Value"
                                            << R"("x")";
    QTest::newRow("sharp s and double s") << 0 << 22 << "text" << false << "$Value"
                                          << R"("x")";
}

void TestRecorderSteps::sameSnippetAsTheInspector()
{
    QFETCH(int, form);
    QFETCH(int, index);
    QFETCH(QString, type);
    QFETCH(bool, checked);
    QFETCH(QString, placeholder);
    QFETCH(QString, argument);

    FieldReport report = reportOf(form, index, type, u"x"_s);
    report.checked = checked;
    const FormList forms = asRecords(report);
    const myForm& owner = *forms.at(form);
    QString expected = snippetsFor(*owner.inputs.at(index), owner, forms).set;
    QVERIFY(!expected.isEmpty());
    if (!placeholder.isEmpty())
        expected.replace(placeholder, argument);

    const StepRow recorded = stepFor(report, {});
    QCOMPARE(recorded.snippet(), expected);
    QCOMPARE(recorded.field,
             report.name.isEmpty() ? u'(' + type + u')' : report.name + u" ("_s + type + u')');
}

void TestRecorderSteps::valueQuoting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("argument"); // empty: the step gets the placeholder $email

    QTest::newRow("plain") << "Ann"
                           << R"("Ann")";
    QTest::newRow("empty") << ""
                           << R"("")";
    QTest::newRow("spaces kept") << " a  b "
                                 << R"(" a  b ")";
    QTest::newRow("double quotes") << R"(say "hi")"
                                   << R"("say \"hi\"")";
    QTest::newRow("backslash") << R"(C:\dir\)"
                               << R"("C:\\dir\\")";
    QTest::newRow("backslash before quote") << R"(\")"
                                            << R"("\\\"")";
    QTest::newRow("code after a quote") << R"~(x" & Evaluate ( "y" ) & ")~"
                                        << R"~("x\" & Evaluate ( \"y\" ) & \"")~";
    QTest::newRow("semicolon and placeholder") << "a; $Value )"
                                               << R"~("a; $Value )")~";
    QTest::newRow("unicode") << u"Größe 日本 😀"_s << u"\"Größe 日本 😀\""_s;
    QTest::newRow("line break") << "a\nb"
                                << "";
    QTest::newRow("carriage return") << "a\r\n"
                                     << "";
    QTest::newRow("tab") << "a\tb"
                         << "";
    QTest::newRow("line separator") << u"a\u2028b"_s << "";
}

void TestRecorderSteps::valueQuoting()
{
    QFETCH(QString, value);
    QFETCH(QString, argument);

    const StepRow recorded = step(0, u"text"_s, value);
    const QString head =
        uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; )"_s;
    if (argument.isEmpty()) {
        QCOMPARE(recorded.snippet(), head + u"$email )"_s);
        QVERIFY2(recorded.field.contains(u"line break"_s), qPrintable(recorded.field));
        QVERIFY(!recorded.field.contains(value));
    } else {
        QCOMPARE(recorded.snippet(), head + argument + u" )"_s);
        QCOMPARE(recorded.field, u"email (text)"_s);
        QCOMPARE(readHostText(argument), std::optional(value));
    }
}

void TestRecorderSteps::fieldColumn_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("password"); // reported as a password field whatever its type
    QTest::addColumn<int>("chosenOptions");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("snippet");

    const QString noSnippet = u" \u2014 "_s + NoSnippetReason.toString();
    QTest::newRow("password gets its field's placeholder")
        << 0 << 1 << "password" << false << 0 << u"confirm (password) \u2014 fill in $confirm"_s
        << R"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "confirm"; $confirm ))";
    QTest::newRow("password shown in clear")
        << 0 << 1 << "text" << true << 0
        << u"confirm (text) \u2014 a password field: fill in $confirm"_s
        << R"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "confirm"; $confirm ))";
    QTest::newRow("text area drawn masked")
        << 0 << 2 << "textarea" << true << 0
        << u"notes (textarea) \u2014 a password field: fill in $notes"_s
        << R"(QEV( "WebView.SetFormTextAreaValue" ; $WebViewerRef; "signup"; "notes"; $notes ))";
    QTest::newRow("one option chosen")
        << 0 << 3 << "select-multiple" << false << 1 << "topics (select-multiple)"
        << R"(QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "signup"; "topics"; "v" ))";
    QTest::newRow("several options chosen")
        << 0 << 3 << "select-multiple" << false << 2
        << u"topics (select-multiple) \u2014 several options chosen: fill in $topics"_s
        << R"(QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "signup"; "topics"; $topics ))";
    QTest::newRow("no set snippet")
        << 0 << 10 << "email" << false << 0 << u"mail (email)"_s + noSnippet << "";
    QTest::newRow("reset button") << 0 << 9 << "reset" << false << 0
                                  << u"send (reset)"_s + noSnippet << "";
    QTest::newRow("no form") << -1 << 0 << "text" << false << 0
                             << u"email (text) \u2014 in no form"_s << "";
    QTest::newRow("not among the form's fields")
        << 0 << -1 << "image" << false << 0 << u"(image)"_s + noSnippet << "";
}

void TestRecorderSteps::fieldColumn()
{
    QFETCH(int, form);
    QFETCH(int, index);
    QFETCH(QString, type);
    QFETCH(bool, password);
    QFETCH(int, chosenOptions);
    QFETCH(QString, field);
    QFETCH(QString, snippet);

    FieldReport report = reportOf(std::max(form, 0), std::max(index, 0), type);
    // A value that came with a password field anyway must not show either.
    if (type != u"password"_s)
        report.value = u"v"_s;
    report.password = password;
    report.chosenOptions = chosenOptions;
    report.formIndex = form;
    report.index = index;
    if (index < 0)
        report.name.clear();

    const StepRow recorded = stepFor(report, {});
    QCOMPARE(recorded.field, field);
    QCOMPARE(recorded.snippet(), snippet);
}

// A step the host cannot do stands in the copied script as a comment with its field and the
// user's value, never the value of a field that is or may be a password field.
void TestRecorderSteps::notSetLines_data()
{
    QTest::addColumn<FieldReport>("report");
    QTest::addColumn<QString>("line");

    const auto report = [](int index, const QString& type, std::optional<QString> value,
                           const std::function<void(FieldReport&)>& change = {}) {
        FieldReport made = reportOf(0, index, type, std::move(value));
        if (change)
            change(made);
        return made;
    };
    const QString head = u"// not set by the host: "_s;
    QTest::newRow("email field with its value")
        << report(10, u"email"_s, u"ann@example.org"_s)
        << head + uR"(field "mail" (email), value "ann@example.org")"_s;
    QTest::newRow("quoted as values are")
        << report(10, u"tel"_s, uR"(say "hi" \o/)"_s)
        << head + uR"(field "mail" (tel), value "say \"hi\" \\o/")"_s;
    QTest::newRow("empty value") << report(10, u"number"_s, QString())
                                 << head + uR"(field "mail" (number))"_s;
    QTest::newRow("a line break leaves the value out")
        << report(10, u"email"_s, u"a\nQEV( \"WebView.ClickInput\" ; $WebViewerRef; 0; 0)"_s)
        << head + uR"(field "mail" (email))"_s;
    QTest::newRow("no name: the label") << report(11, u"email"_s, u"a@b.c"_s, [](FieldReport& r) {
        r.label = uR"(Your "e-mail")"_s;
    }) << head + uR"(field (email) "Your \"e-mail\"", value "a@b.c")"_s;
    QTest::newRow("no name, no label") << report(11, u"date"_s, u"2026-12-14"_s)
                                       << head + uR"(field (date), value "2026-12-14")"_s;
    QTest::newRow("a name a quoted text cannot carry: the label")
        << report(10, u"email"_s, u"a@b.c"_s,
                  [](FieldReport& r) {
                      r.name = u"m\tail"_s;
                      r.label = u"Mail"_s;
                  })
        << head + uR"(field (email) "Mail", value "a@b.c")"_s;
    QTest::newRow("in no form") << report(0, u"text"_s, u"Ann"_s, [](FieldReport& r) {
        r.formIndex = -1;
    }) << head + uR"(field "email" (text), value "Ann")"_s;
    QTest::newRow("reset button") << report(9, u"reset"_s, std::nullopt)
                                  << head + uR"(field "send" (reset))"_s;
    // The listener's marks: is, was or looks like a password field.
    QTest::newRow("drawn masked") << report(10, u"number"_s, u"1234"_s, [](FieldReport& r) {
        r.password = true;
    }) << head + uR"(field "mail" (number))"_s;
    QTest::newRow("named as a password")
        << report(10, u"tel"_s, u"1234"_s, [](FieldReport& r) { r.name = u"PassCode"_s; })
        << head + uR"(field "PassCode" (tel))"_s;
    QTest::newRow("labelled as a password")
        << report(11, u"number"_s, u"1234"_s, [](FieldReport& r) { r.label = u"Card PWD"_s; })
        << head + uR"(field (number) "Card PWD")"_s;
    QTest::newRow("the first of several options")
        << report(3, u"select-multiple"_s, u"news"_s,
                  [](FieldReport& r) {
                      r.formIndex = -1;
                      r.chosenOptions = 2;
                  })
        << head + uR"(field "topics" (select-multiple))"_s;
    QTest::newRow("in a frame") << report(0, u"text"_s, u"Ann"_s, [](FieldReport& r) {
        r.frameField = 2;
    }) << head + uR"(field "email" (text))"_s;
}

void TestRecorderSteps::notSetLines()
{
    QFETCH(FieldReport, report);
    QFETCH(QString, line);

    Script recording;
    recording.record(stepFor(report, recording));
    QCOMPARE(recording.snippets(), line);
    QCOMPARE(recording.text(), line + u'\n');
}

// Each value the recorder cannot write gets a placeholder of its own, named after its field;
// only those of password fields are secrets.
void TestRecorderSteps::placeholdersAreNamedAfterTheirFields()
{
    Script recording;
    recording.append({StepRow{ScriptStep{HostFunction::SetFormInputValue, Reference::named(u"a"_s),
                                         Reference::named(u"b"_s),
                                         StepValue{StepValue::Kind::Variable, u"$Email"_s}},
                              {},
                              std::nullopt,
                              std::nullopt}});
    const auto recordReport = [&](int form, int index, const QString& type, const QString& name,
                                  const QString& label, std::optional<QString> value) {
        FieldReport report = reportOf(form, index, type, std::move(value));
        report.name = name;
        report.label = label;
        recording.record(stepFor(report, recording));
        const StepRow& row = std::get<StepRow>(recording.rows().back());
        return row.step && row.step->value ? row.step->value->text : QString();
    };
    QCOMPARE(recordReport(0, 1, u"password"_s, u"password"_s, {}, {}), u"$password"_s);
    QCOMPARE(recordReport(0, 2, u"textarea"_s, u"message"_s, {}, u"two\nlines"_s), u"$message"_s);
    QCOMPARE(recordReport(1, 0, u"password"_s, u"password"_s, {}, {}), u"$password2"_s);
    QCOMPARE(recordReport(0, 1, u"password"_s, u"password"_s, {}, {}), u"$password"_s); // again
    QCOMPARE(recordReport(0, 3, u"password"_s, u"user[email]"_s, {}, {}), u"$email2"_s);
    QCOMPARE(recordReport(0, 4, u"password"_s, u"[]"_s, u"Your PIN code"_s, {}),
             u"$your_pin_code"_s);
    QCOMPARE(recordReport(0, 5, u"password"_s, {}, {}, {}), u"$value8"_s);
    QCOMPARE(recordReport(0, 6, u"text"_s, u"plain"_s, {}, u"shown"_s), u"shown"_s);

    const QSet<QString> secrets = secretVariables(recording);
    QCOMPARE(secrets, (QSet<QString>{u"$password"_s, u"$password2"_s, u"$email2"_s,
                                     u"$your_pin_code"_s, u"$value8"_s}));
}

void TestRecorderSteps::changesOfOneFieldMerge()
{
    Script recording;
    recording.record(step(0, u"text"_s, u"a"_s));
    recording.record(step(0, u"text"_s, u"ab"_s));
    recording.record(step(6, u"checkbox"_s, {}));
    FieldReport untick = reportOf(0, 6, u"checkbox"_s);
    untick.checked = false;
    FieldReport tick = untick;
    tick.checked = true;
    recording.record(stepFor(tick, recording));
    recording.record(stepFor(untick, recording));
    recording.record(step(0, u"text"_s, u"abc"_s)); // not consecutive: a step of its own
    recording.record(step(10, u"email"_s, u"a@b"_s));
    recording.record(step(10, u"email"_s, u"a@c"_s));

    QCOMPARE(recording.rows().size(), size_t{4});
    QCOMPARE(recording.snippets(),
             uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; "ab" )
QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "signup"; "terms"; 0 )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; "abc" )
// not set by the host: field "mail" (email), value "a@c")"_s);

    recording.clear();
    QVERIFY(recording.rows().empty());
    QCOMPARE(recording.snippets(), QString());
}

// A control inside a frame is told apart by the listener's number, not by a place that a field of
// the top document may share; it never gives a snippet, nor shows its value.
void TestRecorderSteps::fieldsInFramesMergeByTheirNumber()
{
    FieldReport framed = reportOf(0, 0, u"text"_s, u"secret-ish"_s);
    framed.frameField = 3;
    Script recording;
    recording.record(step(0, u"text"_s, u"a"_s));
    recording.record(stepFor(framed, recording));
    recording.record(stepFor(framed, recording));
    framed.frameField = 4;
    recording.record(stepFor(framed, recording));
    recording.record(foreignFrameStep(5));
    recording.record(foreignFrameStep(5));

    QCOMPARE(recording.rows().size(), size_t{4});
    const auto& inFrame = std::get<StepRow>(recording.rows().at(1));
    QCOMPARE(inFrame.field, u"email (text) \u2014 in a frame: load the frame's page (Inspect Field "
                            u"in Frame...) to record it"_s);
    QVERIFY(!inFrame.step);
    QCOMPARE(std::get<StepRow>(recording.rows().at(3)).field,
             u"in a frame from another site: its fields cannot be recorded"_s);
    QCOMPARE(recording.snippets(),
             uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; "a" )
// not set by the host: field "email" (text)
// not set by the host: field "email" (text)
// not set by the host: in a frame from another site: its fields cannot be recorded)"_s);
}

void TestRecorderSteps::pagesSeparateSteps()
{
    Script recording;
    recording.beginPage(u"http://a.test/"_s);
    recording.record(step(0, u"text"_s, u"a"_s));
    recording.beginPage(u"http://b.test/"_s);
    recording.beginPage(u"http://c.test/"_s); // left before anything was done on it
    recording.record(step(0, u"text"_s, u"b"_s));

    const auto& rows = recording.rows();
    QCOMPARE(rows.size(), size_t{4});
    QCOMPARE(std::get<PageRow>(rows.at(0)).address, u"http://a.test/"_s);
    QCOMPARE(std::get<PageRow>(rows.at(2)).address, u"http://c.test/"_s);
    QCOMPARE(std::get<StepRow>(rows.at(3)).snippet(),
             uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; "b" ))"_s);
    QCOMPARE(recording.snippets().count(u'\n'), 1);
}

// What the user typed into a form sent by GET shows nowhere, not even a key a password may be
// in; what could disguise the address shows escaped; an address read from a script's text is
// shown by the same rule, and so compares equal to its page's.
void TestRecorderSteps::pageRowAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("site");

    QTest::newRow("no query") << "https://x.test/login"
                              << "https://x.test/login"
                              << "https://x.test";
    QTest::newRow("login sent by GET") << "https://x.test/login?user=a&pw=b#top"
                                       << u"https://x.test/login?\u2026"_s << "https://x.test";
    QTest::newRow("query of keys alone")
        << "http://x.test:8080/?hunter2" << u"http://x.test:8080/?\u2026"_s << "http://x.test:8080";
    QTest::newRow("empty query") << "https://x.test/login?"
                                 << "https://x.test/login"
                                 << "https://x.test";
    QTest::newRow("fragment only") << "https://x.test/page#pw=secret"
                                   << "https://x.test/page"
                                   << "https://x.test";
    QTest::newRow("password in the address") << "https://ann:secret@X.test:443/"
                                             << "https://ann@x.test:443/"
                                             << "https://x.test";
    QTest::newRow("file") << "file:///tmp/form.html?pw=secret#x"
                          << u"file:///tmp/form.html?\u2026"_s << "file://";
    QTest::newRow("right-to-left override")
        << u"https://x.test/evil\u202Elmth.html"_s << "https://x.test/evil%E2%80%AElmth.html"
        << "https://x.test";
    QTest::newRow("zero-width space")
        << u"https://x.test/log\u200Bin"_s << "https://x.test/log%E2%80%8Bin"
        << "https://x.test";
    QTest::newRow("unicode stays")
        << u"https://x.test/größe"_s << u"https://x.test/größe"_s << "https://x.test";
    QTest::newRow("read back as shown")
        << u"https://x.test/login?\u2026"_s << u"https://x.test/login?\u2026"_s << "https://x.test";
    QTest::newRow("blank page") << "about:blank"
                                << "about:blank"
                                << "about://";
}

void TestRecorderSteps::pageRowAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QFETCH(QString, site);

    QCOMPARE(::pageRowAddress(QUrl(address)), shown);
    QCOMPARE(::pageRowAddress(address), shown);
    QCOMPARE(::pageRowAddress(shown), shown);
    QCOMPARE(siteOf(QUrl(address)), site);
    // What a page row loads: the same page of the same site, without the query it left out.
    const QUrl loaded(addressToLoad(shown));
    QVERIFY2(!loaded.hasQuery(), qPrintable(loaded.toString()));
    QCOMPARE(siteOf(loaded), site);
}

void TestRecorderSteps::malformedReports_data()
{
    QTest::addColumn<QJsonObject>("message");
    QTest::addColumn<bool>("accepted");

    const QJsonObject good{
        {"formIndex", 1}, {"formName", "b"}, {"formNamesLikeIt", QJsonArray{"B"}},
        {"index", 0},     {"name", "q"},     {"fieldNamesLikeIt", QJsonArray{}},
        {"type", "text"}, {"value", "v"}};
    QTest::newRow("complete") << good << true;
    QJsonObject noType = good;
    noType.remove(u"type"_s);
    QTest::newRow("no type") << noType << false;
    QTest::newRow("in no form") << QJsonObject{{"type", "text"}, {"name", "q"}} << true;
}

void TestRecorderSteps::malformedReports()
{
    QFETCH(QJsonObject, message);
    QFETCH(bool, accepted);

    const auto report = readFieldReport(message);
    QCOMPARE(report.has_value(), accepted);
    if (report && report->formIndex >= 0) {
        QCOMPARE(report->formName, u"b"_s);
        QCOMPARE(report->formNamesLikeIt, QStringList{u"B"_s});
        QCOMPARE(report->value, std::optional(u"v"_s));
    }
}

QTEST_GUILESS_MAIN(TestRecorderSteps)
#include "tst_recorder_steps.moc"
