// The recorder on the real engine: real keys and clicks on fixture forms become the inspector's
// set snippets with the values filled in; the page can neither forge nor hide a step.
#include "engine/WebView.h"
#include "forms/SnippetRules.h"
#include "recorder/Recorder.h"
#include "script/Variables.h"
#include "support/HttpServer.h"
#include "support/PageInput.h"
#include "support/PageLoad.h"
#include "support/RecordingStart.h"
#include "support/Waits.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

QStringList stepSnippets(const ScriptDocument& document)
{
    QStringList snippets;
    for (const ScriptRow& row : document.script().rows()) {
        if (const auto* step = std::get_if<StepRow>(&row))
            snippets.append(step->snippet());
    }
    return snippets;
}

// Every text of the list, for looking for something that must not be there.
QString allTexts(const ScriptDocument& document)
{
    QString texts;
    for (const ScriptRow& row : document.script().rows()) {
        if (const auto* step = std::get_if<StepRow>(&row))
            texts += step->field + u'\n' + step->snippet() + u'\n';
        else
            texts += std::get<PageRow>(row).address + u'\n';
    }
    return texts;
}

const StepRow& lastStep(const ScriptDocument& document)
{
    return std::get<StepRow>(document.script().rows().back());
}

// The expression of the document inside the frames that `frames` picks one after the other
// (CSS selectors), from the top document.
QString documentIn(const QStringList& frames)
{
    QString document = u"document"_s;
    for (const QString& frame : frames)
        document += u".querySelector('"_s + frame + u"').contentDocument"_s;
    return document;
}

QString set(const QString& function, const QString& form, const QString& field,
            const QString& argument)
{
    return u"QEV( \"WebView."_s + function + u"\" ; $WebViewerRef; "_s + form + u"; "_s + field +
           u"; "_s + argument + u" )"_s;
}

} // namespace

class TestRecorder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recordsWhatTheUserDoes();
    void passwordFieldsStayInThePage_data();
    void passwordFieldsStayInThePage();
    void submitStartsAPage();
    void pageRowShowsNoQueryValues();
    void eventsOfThePageAreNotSteps();
    void pageThatForgesBuiltIns();
    void pageThatNamesElementsAfterTheListener();
    void namesEqualButForCase();
    void namesFollowChangesOfThePage_data();
    void namesFollowChangesOfThePage();
    void nothingWhileStopped();
    void joinsThePageOnShow();
    void submitOnlyWhenThePageLetsItGo_data();
    void submitOnlyWhenThePageLetsItGo();
    void fieldsInFramesShowGreyed_data();
    void fieldsInFramesShowGreyed();
    void frameFromAnotherSite();
    void labelsTellFieldsApart_data();
    void labelsTellFieldsApart();

private:
    QWidget* surface() const { return m_web->view()->focusProxy(); }
    void click(const QString& selector);
    void type(const QString& selector, const QString& text);
    void clickAt(QPoint point);
    QPoint centreInFrames(const QStringList& frames, const QString& selector);
    void typeInFrames(const QStringList& frames, const QString& selector, const QString& text);
    bool load(const char* fixture)
    {
        return loadPage(*m_web, fixtureUrl(QLatin1StringView(fixture)));
    }
    qsizetype steps() const { return stepSnippets(*m_document).size(); }

    std::unique_ptr<WebView> m_web;
    std::unique_ptr<ScriptDocument> m_document;
    std::unique_ptr<Recorder> m_recorder;
};

void TestRecorder::init()
{
    m_web = std::make_unique<WebView>();
    m_web->resize(600, 500);
    m_web->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_web.get()));
    m_web->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_web.get()));
    m_document = std::make_unique<ScriptDocument>();
    m_recorder = std::make_unique<Recorder>(*m_document, m_web->page());
}

void TestRecorder::cleanup()
{
    m_recorder.reset();
    m_document.reset();
    m_web.reset();
}

void TestRecorder::click(const QString& selector)
{
    QVERIFY2(clickElement(*m_web, selector), qPrintable(selector));
}

void TestRecorder::type(const QString& selector, const QString& text)
{
    QVERIFY2(typeIntoField(*m_web, selector, text), qPrintable(selector));
}

void TestRecorder::clickAt(QPoint point)
{
    QTest::mouseMove(surface(), point);
    QTest::mouseClick(surface(), Qt::LeftButton, {}, point);
}

// The middle of an element inside frames, in the top document's viewport.
QPoint TestRecorder::centreInFrames(const QStringList& frames, const QString& selector)
{
    QString script = u"var x = 0, y = 0, doc = document, f;"_s;
    for (const QString& frame : frames) {
        script +=
            u"f = doc.querySelector('"_s + frame +
            u"'); var b = f.getBoundingClientRect();"
            u"x += b.left + f.clientLeft; y += b.top + f.clientTop; doc = f.contentDocument;"_s;
    }
    script += u"var r = doc.querySelector('"_s + selector +
              u"').getBoundingClientRect();"
              u"return Math.round(x + r.left + r.width / 2) + ',' + "
              u"Math.round(y + r.top + r.height / 2);"_s;
    const QStringList xy = m_web->EvaluateJavaScriptQEV(script).split(u',');
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
}

void TestRecorder::typeInFrames(const QStringList& frames, const QString& selector,
                                const QString& text)
{
    const QPoint at = centreInFrames(frames, selector);
    QVERIFY2(!at.isNull(), qPrintable(selector));
    clickAt(at);
    WAIT_COMPARE(m_web->EvaluateJavaScriptQEV(u"var doc = "_s + documentIn(frames) +
                                              u"; return doc.hasFocus() && "
                                              u"doc.activeElement === doc.querySelector('"_s +
                                              selector + u"')"_s),
                 u"true"_s);
    QTest::keyClicks(surface(), text);
    QTest::keyClick(surface(), Qt::Key_Tab);
}

void TestRecorder::recordsWhatTheUserDoes()
{
    m_recorder->setRecording(true);
    QVERIFY(load("recorder-form.html"));

    type(u"[name=email]"_s, u"Ann \"A\" C:\\"_s);
    WAIT_COMPARE(steps(), 1);

    // A select list: the key picks the next option at once.
    click(u"[name=notes]"_s);
    QTest::keyClick(surface(), Qt::Key_Tab);
    WAIT_COMPARE(m_web->EvaluateJavaScriptQEV(u"return document.activeElement.name"_s),
                 u"country"_s);
    QTest::keyClick(surface(), Qt::Key_Down);
    WAIT_COMPARE(steps(), 2);

    click(u"[name=terms]"_s);
    WAIT_COMPARE(steps(), 3);
    QVERIFY(stepSnippets(*m_document).last().endsWith(u"; 1 )"_s));
    click(u"[name=terms]"_s);
    WAIT_VERIFY(stepSnippets(*m_document).last().endsWith(u"; 0 )"_s));
    QCOMPARE(steps(), 3);

    click(u"[value=pro]"_s);
    WAIT_COMPARE(steps(), 4);

    // A field of a type the host cannot set: a step without a snippet, a comment in the script.
    type(u"[name=mail]"_s, u"ann@example.test"_s);
    WAIT_COMPARE(steps(), 5);
    const auto& last = std::get<StepRow>(m_document->script().rows().back());
    QCOMPARE(last.field, u"mail (email) \u2014 "_s + NoSnippetReason.toString());
    QVERIFY(last.snippet().isEmpty());

    const QString form = u"\"signup\""_s;
    QCOMPARE(m_document->script().snippets().split(u'\n'),
             (QStringList{
                 set(u"SetFormInputValue"_s, form, u"\"email\""_s, uR"("Ann \"A\" C:\\")"_s),
                 set(u"SetFormSelectValue"_s, form, u"\"country\""_s, u"\"fr\""_s),
                 set(u"SetFormInputChecked"_s, form, u"\"terms\""_s, u"0"_s),
                 set(u"SetFormInputChecked"_s, form, u"5"_s, u"1"_s),
                 uR"(// not set by the host: field "mail" (email), value "ann@example.test")"_s,
             }));
}

// A field that is a password field, was one while recording, is marked as one for the browser or
// is drawn masked: its steps keep the placeholder and its value never leaves the page.
void TestRecorder::passwordFieldsStayInThePage_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("showBefore"); // the page's toggle shows the password before typing
    QTest::addColumn<bool>("showAfter");  // ... or after a first change, and more is typed

    QTest::newRow("password") << u"recorder-form.html"_s << u"confirm"_s << false << false;
    QTest::newRow("shown in clear before typing")
        << u"recorder-passwords.html"_s << u"pw"_s << true << false;
    QTest::newRow("shown in clear after a change")
        << u"recorder-passwords.html"_s << u"pw"_s << false << true;
    QTest::newRow("autocomplete current-password")
        << u"recorder-passwords.html"_s << u"current"_s << false << false;
    QTest::newRow("autocomplete new-password")
        << u"recorder-passwords.html"_s << u"fresh"_s << false << false;
    QTest::newRow("drawn masked") << u"recorder-passwords.html"_s << u"masked"_s << false << false;
    QTest::newRow("text area drawn masked")
        << u"recorder-passwords.html"_s << u"phrase"_s << false << false;
    QTest::newRow("drawn masked only while it has the focus")
        << u"recorder-passwords.html"_s << u"focusmasked"_s << false << false;
}

void TestRecorder::passwordFieldsStayInThePage()
{
    QFETCH(QString, fixture);
    QFETCH(QString, field);
    QFETCH(bool, showBefore);
    QFETCH(bool, showAfter);

    m_recorder->setRecording(true);
    QVERIFY(loadPage(*m_web, fixtureUrl(fixture)));
    const QString selector = u"[name="_s + field + u']';
    const QString secret = u"s3cret-Word"_s;
    if (showBefore)
        click(u"[name=show]"_s);
    type(selector, secret);
    if (showAfter) {
        WAIT_VERIFY(!stepSnippets(*m_document).isEmpty());
        click(u"[name=show]"_s);
        type(selector, secret);
    }
    // The field did get the text, in clear where the page shows it so.
    WAIT_COMPARE(m_web->EvaluateJavaScriptQEV(u"return document.querySelector('"_s + selector +
                                              u"').value"_s),
                 showAfter ? secret + secret : secret);
    if (showBefore || showAfter)
        QCOMPARE(m_web->EvaluateJavaScriptQEV(u"return document.forms[0].pw.type"_s), u"text"_s);

    // A last step on a plain field: once it is in, every report before it is too.
    type(u"[name=email], [name=user]"_s, u"ann"_s);
    WAIT_VERIFY(stepSnippets(*m_document).value(steps() - 1).endsWith(u"; \"ann\" )"_s));
    qsizetype fieldSteps = 0;
    for (const ScriptRow& row : m_document->script().rows()) {
        const auto* step = std::get_if<StepRow>(&row);
        if (!step || !step->recorded || step->recorded->name != field)
            continue;
        ++fieldSteps;
        // The placeholder is the field's own, and a secret.
        QVERIFY2(step->snippet().endsWith(u"; $"_s + field + u" )"_s), qPrintable(step->snippet()));
        QVERIFY2(step->field.endsWith(u"fill in $"_s + field), qPrintable(step->field));
        QVERIFY(secretVariables(m_document->script()).contains(u'$' + field.toCaseFolded()));
    }
    QCOMPARE(fieldSteps, showAfter ? 2 : 1);
    QVERIFY(!allTexts(*m_document).contains(secret));
    QVERIFY(!m_document->script().snippets().contains(secret));
}

void TestRecorder::submitStartsAPage()
{
    m_recorder->setRecording(true);
    QVERIFY(load("recorder-form.html"));
    type(u"[name=email]"_s, u"ann"_s);
    WAIT_COMPARE(steps(), 1);
    click(u"[name=send]"_s);
    // The load that started the recording gave the first row.
    WAIT_VERIFY(m_document->script().rows().size() == 4 &&
                std::holds_alternative<PageRow>(m_document->script().rows().back()));
    QVERIFY(std::get<PageRow>(m_document->script().rows().back())
                .address.startsWith(fixtureUrl(u"recorder-next.html"_s).toString() + u'?'));
    QCOMPARE(stepSnippets(*m_document).last(),
             uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send"))"_s);

    // The steps go on on the next page, after its row.
    WAIT_COMPARE(m_web->EvaluateJavaScriptQEV(u"return document.title"_s), u"Welcome"_s);
    click(u"[name=news]"_s);
    WAIT_COMPARE(m_document->script().rows().size(), size_t{5});
    QCOMPARE(stepSnippets(*m_document).last(),
             set(u"SetFormInputChecked"_s, u"\"welcome\""_s, u"\"news\""_s, u"1"_s));
}

// A login form sent by GET: the next page's row shows that a query came, nothing of it, and no
// fragment.
void TestRecorder::pageRowShowsNoQueryValues()
{
    m_recorder->setRecording(true);
    QVERIFY(load("recorder-passwords.html"));
    const QString secret = u"s3cret-Word"_s;
    type(u"[name=user]"_s, u"ann"_s);
    type(u"[name=pw]"_s, secret);
    click(u"[name=go]"_s);
    WAIT_COMPARE(m_web->EvaluateJavaScriptQEV(u"return document.title"_s), u"Welcome"_s);
    QVERIFY(m_web->page()->url().query().contains(secret)); // the page did send it

    const auto& rows = m_document->script().rows();
    QVERIFY(std::holds_alternative<PageRow>(rows.back()));
    QCOMPARE(std::get<PageRow>(rows.back()).address,
             fixtureUrl(u"recorder-next.html"_s).toString() + u"?\u2026"_s);
    QVERIFY(!allTexts(*m_document).contains(secret));
}

// The page changes its own fields and dispatches change and click events about it; only what
// the user does afterwards is a step.
void TestRecorder::eventsOfThePageAreNotSteps()
{
    m_recorder->setRecording(true);
    QVERIFY(load("recorder-page-events.html"));
    WAIT_COMPARE(m_web->page()->title(), u"dispatched"_s);
    QCOMPARE(m_web->EvaluateJavaScriptQEV(u"return document.forms.f.terms.checked"_s), u"true"_s);
    type(u"[name=email]"_s, u"user"_s);
    WAIT_COMPARE(steps(), 1); // a forged step would have come before it
    QCOMPARE(stepSnippets(*m_document),
             QStringList{set(u"SetFormInputValue"_s, u"\"f\""_s, u"\"email\""_s, u"\"user\""_s)});
}

void TestRecorder::pageThatForgesBuiltIns()
{
    m_recorder->setRecording(true);
    QVERIFY(load("recorder-hostile.html"));
    type(u"[name=name]"_s, u"ann"_s);
    click(u"[name=stay]"_s);
    WAIT_COMPARE(steps(), 2);
    QCOMPARE(stepSnippets(*m_document),
             (QStringList{set(u"SetFormInputValue"_s, u"\"login\""_s, u"\"name\""_s, u"\"ann\""_s),
                          set(u"SetFormInputChecked"_s, u"\"login\""_s, u"\"stay\""_s, u"1"_s)}));
}

// Elements named after a mark the listener might keep, or after what it reads of a form and its
// fields, neither keep it out of the page nor change a step. Recording starts on the page on show,
// whose elements are there before the listener.
void TestRecorder::pageThatNamesElementsAfterTheListener()
{
    QVERIFY(load("recorder-marked.html"));
    m_recorder->setRecording(true);
    type(u"[name=email]"_s, u"ann"_s);
    type(u"[name=type]"_s, u"b"_s);
    click(u"[name=checked]"_s);
    WAIT_COMPARE(steps(), 3);
    const QString form = u"\"signup\""_s;
    QCOMPARE(stepSnippets(*m_document),
             (QStringList{set(u"SetFormInputValue"_s, form, u"\"email\""_s, u"\"ann\""_s),
                          set(u"SetFormInputValue"_s, form, u"\"type\""_s, u"\"b\""_s),
                          set(u"SetFormInputChecked"_s, form, u"\"checked\""_s, u"1"_s)}));
}

// A name goes by position where another of its form (a form's where another form) is equal to it
// but for letter case, by the inspector's rule, beyond ASCII too; names that only look alike stay.
void TestRecorder::namesEqualButForCase()
{
    m_recorder->setRecording(true);
    QVERIFY(load("recorder-names.html"));
    struct Field
    {
        int form;
        int input;
    };
    const Field fields[] = {{1, 1}, {1, 2},  {1, 3},  {1, 4},  {1, 5}, {1, 6}, {1, 7}, {1, 8},
                            {1, 9}, {1, 10}, {1, 11}, {1, 12}, {2, 1}, {3, 1}, {4, 1}};
    for (const Field& field : fields) {
        const qsizetype before = steps();
        type(u"form:nth-of-type(%1) > input:nth-of-type(%2)"_s.arg(field.form).arg(field.input),
             u"x"_s);
        WAIT_COMPARE(steps(), before + 1);
    }

    const auto value = [](const QString& form, const QString& field) {
        return set(u"SetFormInputValue"_s, form, field, u"\"x\""_s);
    };
    const QString cafe = u"\"café\""_s;
    QCOMPARE(m_document->script().snippets().split(u'\n'),
             (QStringList{
                 value(cafe, u"0"_s), // STRAẞE and straße
                 value(cafe, u"1"_s),
                 value(cafe, u"2"_s), // the Kelvin sign and k
                 value(cafe, u"3"_s),
                 value(cafe, u"4"_s), // final and medial sigma
                 value(cafe, u"5"_s),
                 value(cafe, u"\"İd\""_s), // the dotted capital I is no capital of i
                 value(cafe, u"\"id\""_s),
                 value(cafe, u"\"maß\""_s), // the sharp s is not ss
                 value(cafe, u"\"MASS\""_s),
                 value(cafe, u"10"_s), // the long s and s
                 value(cafe, u"11"_s),
                 value(u"\"cafë\""_s, u"\"zip\""_s),
                 value(u"2"_s, u"\"a\""_s), // Größe and GRÖẞE
                 value(u"3"_s, u"\"b\""_s),
             }));
}

// What the listener keeps of the forms and their fields between two changes follows the page:
// after a change of names or of the tree, the next step names the field as it stands then.
void TestRecorder::namesFollowChangesOfThePage_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("between");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");

    const QString zipForm = u"var form = document.forms[1];"_s;
    const QString postcode =
        zipForm + u"var other = document.createElement('input'); other.name = 'postcode';"_s
                  u"form.prepend(other);"_s;
    const QString twin = zipForm +
                         u"var twin = document.createElement('input'); twin.name = 'ZIP';"_s
                         u"form.prepend(twin);"_s;
    const QString cafe = u"\"cafë\""_s;
    QTest::newRow("twin inserted before it") << QString() << twin << cafe << u"1"_s;
    QTest::newRow("other field renamed like it")
        << postcode << zipForm + u"form.elements[0].name = 'Zip';"_s << cafe << u"1"_s;
    QTest::newRow("other field replaced by a twin")
        << postcode
        << zipForm + u"var twin = document.createElement('input'); twin.name = 'zIP';"_s
                     u"form.elements[0].replaceWith(twin);"_s
        << cafe << u"1"_s;
    QTest::newRow("twin renamed away")
        << twin << zipForm + u"form.elements[0].name = 'postcode';"_s << cafe << u"\"zip\""_s;
    QTest::newRow("twin moved after it")
        << twin << zipForm + u"form.append(form.elements[0]);"_s << cafe << u"0"_s;
    QTest::newRow("other form renamed like its form")
        << QString() << u"document.forms[2].name = 'CAFË';"_s << u"1"_s << u"\"zip\""_s;
    QTest::newRow("twin form inserted before its form")
        << QString()
        << u"var twin = document.createElement('form'); twin.name = 'cafë';"_s
           u"document.body.prepend(twin);"_s
        << u"2"_s << u"\"zip\""_s;
}

void TestRecorder::namesFollowChangesOfThePage()
{
    QFETCH(QString, before);
    QFETCH(QString, between);
    QFETCH(QString, form);
    QFETCH(QString, field);
    m_recorder->setRecording(true);
    QVERIFY(load("recorder-names.html"));
    const auto run = [this](const QString& script) {
        return m_web->EvaluateJavaScriptQEV(script + u"return 1;"_s) == u"1"_s;
    };
    QVERIFY(before.isEmpty() || run(before));
    type(u"[name=zip]"_s, u"x"_s);
    WAIT_COMPARE(steps(), 1);

    QVERIFY(run(between));
    type(u"[name=zip]"_s, u"y"_s);
    WAIT_COMPARE(stepSnippets(*m_document).constLast(),
                 set(u"SetFormInputValue"_s, form, field, u"\"xy\""_s));
}

// Stopped, the recorder takes nothing; started again, it goes on where it was.
void TestRecorder::nothingWhileStopped()
{
    m_recorder->setRecording(true);
    QVERIFY(load("recorder-form.html"));
    type(u"[name=email]"_s, u"one"_s);
    WAIT_COMPARE(steps(), 1);

    m_recorder->setRecording(false);
    type(u"[name=notes]"_s, u"not recorded"_s);
    click(u"[name=terms]"_s);
    QVERIFY(load("recorder-next.html"));
    QVERIFY(load("recorder-form.html"));
    WAIT_COMPARE(m_web->EvaluateJavaScriptQEV(u"return document.title"_s), u"Sign up"_s);

    m_recorder->setRecording(true);
    type(u"[name=notes]"_s, u"two"_s);
    WAIT_COMPARE(steps(), 2);
    // The first page and two steps: no rows for the pages loaded while stopped.
    QCOMPARE(m_document->script().rows().size(), size_t{3});
    QVERIFY(!allTexts(*m_document).contains(u"not recorded"_s));
    QVERIFY(!allTexts(*m_document).contains(u"terms"_s));
}

// Recording started on a page already on show: the listener joins that page too.
void TestRecorder::joinsThePageOnShow()
{
    QVERIFY(load("recorder-form.html"));
    m_recorder->setRecording(true);
    QVERIFY(listenerJoined(*m_web));
    click(u"[name=terms]"_s);
    WAIT_COMPARE(
        stepSnippets(*m_document),
        QStringList{set(u"SetFormInputChecked"_s, u"\"signup\""_s, u"\"terms\""_s, u"1"_s)});
}

// A registration page that checks its own form: the click that the page or the browser refused
// is no step; the one that sends the form is, after the corrected value.
void TestRecorder::submitOnlyWhenThePageLetsItGo_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("invalid"); // typed before the refused click
    QTest::addColumn<QString>("more");    // typed after it, which makes the form valid

    QTest::newRow("submit event cancelled") << "onsubmit"
                                            << "email"
                                            << "ann"
                                            << "@x.test";
    QTest::newRow("click cancelled, form sent by script") << "onclick"
                                                          << "email"
                                                          << "ann"
                                                          << "@x.test";
    QTest::newRow("required field left empty") << "required"
                                               << "code"
                                               << ""
                                               << "42";
}

void TestRecorder::submitOnlyWhenThePageLetsItGo()
{
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(QString, invalid);
    QFETCH(QString, more);

    m_recorder->setRecording(true);
    QVERIFY(load("recorder-validating.html"));
    const QString inForm = u"form[name="_s + form + u"] "_s;
    const QString fieldSelector = inForm + u"[name="_s + field + u']';
    if (!invalid.isEmpty()) {
        type(fieldSelector, invalid);
        WAIT_COMPARE(steps(), 1);
    }
    click(inForm + u"[name=join]"_s);
    // Whatever the refused click reported has arrived before the page answers this.
    QCOMPARE(m_web->EvaluateJavaScriptQEV(u"return document.title"_s), u"Register"_s);
    type(fieldSelector, more);
    const QString value = u'"' + invalid + more + u'"';
    WAIT_VERIFY(stepSnippets(*m_document).value(steps() - 1).endsWith(value + u" )"_s));
    click(inForm + u"[name=join]"_s);
    WAIT_COMPARE(m_web->EvaluateJavaScriptQEV(u"return document.title"_s), u"Welcome"_s);
    WAIT_VERIFY(std::holds_alternative<PageRow>(m_document->script().rows().back()));

    const QString formRef = u'"' + form + u'"';
    QCOMPARE(stepSnippets(*m_document),
             (QStringList{set(u"SetFormInputValue"_s, formRef, u'"' + field + u'"', value),
                          u"QEV( \"WebView.ClickInput\" ; $WebViewerRef; "_s + formRef +
                              u"; \"join\")"_s}));
}

// Fields in frames of the page's own origin, there from the start, nested, added or navigated
// later: each shows as a greyed step that says how to record it, and further changes merge; the
// copied script holds its comment, without the value.
void TestRecorder::fieldsInFramesShowGreyed_data()
{
    QTest::addColumn<QString>("before"); // run on the page first
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("comment");

    QTest::newRow("frame of the page") << QString() << QStringList{u"#inline"_s} << "[name=city]"
                                       << u"city (text) \"City\""_s << uR"(field "city" (text))"_s;
    QTest::newRow("field without a name")
        << QString() << QStringList{u"#inline"_s} << "[placeholder=Postcode]"
        << u"(text) \"Postcode\""_s << uR"(field (text) "Postcode")"_s;
    QTest::newRow("frame in a frame")
        << QString() << QStringList{u"#inline"_s, u"#nested"_s} << "[name=inner]"
        << u"inner (text)"_s << uR"(field "inner" (text))"_s;
    QTest::newRow("frame added later")
        << u"var f = document.createElement('iframe'); f.id = 'later';"
           u"f.src = 'recorder-frame-page.html'; document.body.prepend(f);"_s
        << QStringList{u"#later"_s} << "[name=street]" << u"street (text) \"Street\""_s
        << uR"(field "street" (text))"_s;
    QTest::newRow("frame navigated later")
        << u"var f = document.getElementById('inline'); f.removeAttribute('srcdoc');"
           u"f.src = 'recorder-frame-page.html';"_s
        << QStringList{u"#inline"_s} << "[name=street]" << u"street (text) \"Street\""_s
        << uR"(field "street" (text))"_s;
}

void TestRecorder::fieldsInFramesShowGreyed()
{
    QFETCH(QString, before);
    QFETCH(QStringList, frames);
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(QString, comment);

    m_recorder->setRecording(true);
    QVERIFY(load("recorder-frames.html"));
    if (!before.isEmpty())
        QCOMPARE(m_web->EvaluateJavaScriptQEV(before + u"return 1;"_s), u"1"_s);
    WAIT_COMPARE(m_web->EvaluateJavaScriptQEV(u"var doc = "_s + documentIn(frames) +
                                              u"; return doc.readyState === 'complete' && "
                                              u"!!doc.querySelector('"_s +
                                              field + u"')"_s),
                 u"true"_s);

    typeInFrames(frames, field, u"a"_s);
    WAIT_COMPARE(steps(), 1);
    const QString greyed = title + u" \u2014 in a frame: load the frame's page (Inspect Field in "
                                   u"Frame...) to record it"_s;
    QCOMPARE(lastStep(*m_document).field, greyed);
    QVERIFY(!lastStep(*m_document).step);

    typeInFrames(frames, field, u"b"_s);
    type(u"[name=email]"_s, u"ann"_s);
    WAIT_COMPARE(steps(), 2);
    const auto& rows = m_document->script().rows();
    QCOMPARE(std::get<StepRow>(rows.at(rows.size() - 2)).field, greyed);
    QCOMPARE(m_document->script().snippets(),
             u"// not set by the host: "_s + comment + u'\n' +
                 set(u"SetFormInputValue"_s, u"\"outer\""_s, u"\"email\""_s, u"\"ann\""_s));
}

// A frame from another site cannot be listened to: going into it gives one greyed row, however
// often the user goes back to it.
void TestRecorder::frameFromAnotherSite()
{
    HttpServer server(QByteArray{});
    server.addPage("/frame", "<!DOCTYPE html><body style='margin:0'>"
                             "<input name='card' style='width:280px;height:80px'></body>");
    server.addPage("/", "<!DOCTYPE html><title>Shop</title><body style='margin:0'>"
                        "<form name='shop'><input name='email' style='display:block'></form>"
                        "<iframe style='display:block;width:300px;height:100px;border:0' src='" +
                            server.url(u"/frame"_s).toUtf8() +
                            "' onload='document.title = \"loaded\"'></iframe></body>");
    m_recorder->setRecording(true);
    QVERIFY(loadPage(*m_web, QUrl(u"http://localhost:%1/"_s.arg(server.port()))));
    WAIT_COMPARE(m_web->EvaluateJavaScriptQEV(u"return document.title"_s), u"loaded"_s);
    const QPoint frame = centreOfElement(*m_web, u"iframe"_s);

    const QString foreign = u"in a frame from another site: its fields cannot be recorded"_s;
    // The frame is drawn by a renderer of its own: until it has drawn, a click on it lands on
    // the page around it.
    const auto clickIntoFrame = [&] {
        clickAt(frame);
        return m_web->EvaluateJavaScriptQEV(u"return document.activeElement.localName"_s) ==
               u"iframe"_s;
    };
    for (const QString& text : {u"x"_s, u"y"_s}) {
        WAIT_VERIFY(clickIntoFrame());
        QTest::keyClicks(surface(), u"4111"_s);
        type(u"[name=email]"_s, text);
    }
    WAIT_VERIFY(stepSnippets(*m_document).constLast().endsWith(u"\"xy\" )"_s));
    QCOMPARE(steps(), 2);
    const auto& first = std::get<StepRow>(m_document->script().rows().at(1));
    QCOMPARE(first.field, foreign);
    QVERIFY(!first.step);
}

// Fields without names are told apart by what a person reads: their labels, else what else
// names them, never a value.
void TestRecorder::labelsTellFieldsApart_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");

    QTest::newRow("label for it") << "#first" << u"(text) \"First name\""_s;
    QTest::newRow("label around it") << "[name=email]" << u"email (text) \"E-mail\""_s;
    QTest::newRow("aria-label") << "#phone" << u"(text) \"Phone number\""_s;
    QTest::newRow("placeholder") << "#zip" << u"(text) \"Postcode\""_s;
    QTest::newRow("id") << "#vat-id" << u"(text) \"vat-id\""_s;
    QTest::newRow("cut to 40 characters")
        << "#gift" << u"(text) \"A gift message that runs on for more th\u2026\""_s;
    QTest::newRow("label around a text area") << "#notes" << u"(textarea) \"Notes\""_s;
    QTest::newRow("two labels") << "#card" << u"(text) \"Card number\""_s;
    QTest::newRow("password") << "#secret" << u"(password) \"Secret\" \u2014 fill in $secret"_s;
}

void TestRecorder::labelsTellFieldsApart()
{
    QFETCH(QString, field);
    QFETCH(QString, title);

    m_recorder->setRecording(true);
    QVERIFY(load("recorder-labels.html"));
    type(field, u"typed"_s);
    WAIT_COMPARE(steps(), 1);
    QCOMPARE(lastStep(*m_document).field, title);
    QVERIFY(!allTexts(*m_document).contains(u"page-password"_s));
}

QTEST_MAIN(TestRecorder)
#include "tst_recorder.moc"
