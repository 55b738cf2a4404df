// What a step saw, on the real engine: the facts a check asks of every field a discovery listed,
// the evidence the recorder keeps for each step it records (the same as those facts give), and
// that evidence through Save, Open, Paste and Copy, never with a value in it.
#include "engine/WebView.h"
#include "forms/FieldFacts.h"
#include "forms/FormDiscovery.h"
#include "recorder/Recorder.h"
#include "script/SeenOnPage.h"
#include "support/PageInput.h"
#include "support/PageLoad.h"
#include "support/RecordingStart.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

const QString kTyped = u"ann@example.org"_s;
const QString kPassword = u"hunter2!"_s;
const QString kTypedId = u"A-17"_s;

// What the steps saw, in order; none for a step that keeps nothing.
std::vector<std::optional<StepEvidence>> seenOfSteps(const std::vector<ScriptRow>& rows)
{
    std::vector<std::optional<StepEvidence>> seen;
    for (const ScriptRow& row : rows) {
        // Page rows and greyed rows are skipped, so an index into the result counts steps, not
        // rows. A step without evidence still takes its place, as an empty optional.
        if (const auto* step = std::get_if<StepRow>(&row); step && step->step)
            seen.push_back(step->seen);
    }
    return seen;
}

QStringList evidenceLinesIn(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        // Only a line that begins with the mark counts; an indented one would not be found.
        if (line.startsWith(EvidenceMark))
            lines << line;
    }
    return lines;
}

} // namespace

// The tests share one view, one listing of its forms and the facts asked for that listing. Qt Test
// runs the slots in the order they are declared, so the two tests that read the first listing come
// before noFactsForAnotherListing, which replaces it.
class TestEvidence : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void factsOfEveryListedField_data();
    void factsOfEveryListedField();
    void formsByTheirOwnIds();
    void noFactsForAnotherListing();
    void recordedStepsKeepWhatTheySaw();
    void evidenceThroughFilesAndClipboard();

private:
    std::unique_ptr<WebView> m_web;
    FormList m_forms;
    PageFacts m_facts;
};

void TestEvidence::initTestCase()
{
    m_web = std::make_unique<WebView>();
    m_web->resize(700, 700);
    m_web->show();
    // A check that fails in initTestCase keeps Qt Test from running the test functions, so they
    // can count on a loaded page with two forms.
    QVERIFY(QTest::qWaitForWindowExposed(m_web.get()));
    QVERIFY(loadPage(*m_web, fixtureUrl(u"evidence-form.html"_s)));
    m_forms = discoverForms(*m_web);
    QCOMPARE(m_forms.size(), std::size_t(2));
    // The facts must be asked before the page is discovered again, or none would come back for
    // this listing.
    m_facts = askPageFacts(*m_web, m_forms);
}

void TestEvidence::cleanupTestCase()
{
    m_forms.clear();
    m_web.reset();
}

void TestEvidence::factsOfEveryListedField_data()
{
    // The form and field columns are positions in the discovered list and in that form's inputs.
    // They depend on the order of the elements in the fixture page, so a field added there in
    // front of others shifts the rows.
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("ariaLabel");
    // The name shown for a field is its label where it has one, even beside a placeholder, an
    // aria-label and an id, as in the password row. Without a label, the rows show a placeholder,
    // an aria-label or an id serving alone.
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<bool>("visible");

    QTest::newRow("two labels, one for and one after")
        << 0 << 0 << u"user-email"_s << u"E-mail (required)"_s << u"you@example.org"_s << QString()
        << u"E-mail (required)"_s << true;
    QTest::newRow("a label around a list, without its options")
        << 0 << 1 << QString() << u"Land"_s << QString() << u"Country"_s << u"Land"_s << true;
    QTest::newRow("a radio button in its label")
        << 0 << 3 << QString() << u"Pro"_s << QString() << QString() << u"Pro"_s << true;
    QTest::newRow("whitespace collapsed")
        << 0 << 4 << QString() << u"I agree to the terms"_s << QString() << QString()
        << u"I agree to the terms"_s << true;
    QTest::newRow("a password field") << 0 << 5 << u"pw"_s << u"Password"_s << u"at least 8"_s
                                      << u"Secret word"_s << u"Password"_s << true;
    QTest::newRow("a hidden input, named by its id")
        << 0 << 6 << u"tok"_s << QString() << QString() << QString() << u"tok"_s << false;
    // The field's name is "id", but it has no id attribute, so the id column stays empty.
    QTest::newRow("a field named \"id\"")
        << 0 << 7 << QString() << QString() << u"Your id"_s << QString() << u"Your id"_s << true;
    QTest::newRow("hidden by its style")
        << 0 << 8 << QString() << QString() << QString() << u"Later"_s << u"Later"_s << false;
    // With no label, placeholder, aria-label or id, the shown name stays empty as well.
    QTest::newRow("a submit button")
        << 0 << 9 << QString() << QString() << QString() << QString() << QString() << true;
    // 18 characters repeated 14 times are 252, and 251 once the last space is trimmed. The label
    // is cut to 200 characters without a mark; the shown name is cut to 39 plus an ellipsis, 40 in
    // all.
    const QString longLabel = u"A very long label "_s.repeated(14).trimmed();
    QTest::newRow("long texts cut") << 1 << 0 << QString() << longLabel.first(200) << QString()
                                    << QString() << longLabel.first(39) + u'\u2026' << true;
}

void TestEvidence::factsOfEveryListedField()
{
    QFETCH(int, form);
    QFETCH(int, field);
    QFETCH(QString, id);
    QFETCH(QString, label);
    QFETCH(QString, placeholder);
    QFETCH(QString, ariaLabel);
    QFETCH(QString, shownName);
    QFETCH(bool, visible);
    // Compared before any indexing: facts that do not belong to the listing come back empty, and
    // the lines below would then read past the end.
    QCOMPARE(m_facts.size(), m_forms.size());
    const FormFacts& formFacts = m_facts[std::size_t(form)];
    // Facts and inputs run in parallel, one entry for each input, so the same position serves for
    // both.
    QCOMPARE(formFacts.fields.size(), m_forms[std::size_t(form)]->inputs.size());
    const FieldFacts& facts = formFacts.fields[std::size_t(field)];
    QCOMPARE(facts.id, id);
    QCOMPARE(facts.label, label);
    QCOMPARE(facts.placeholder, placeholder);
    QCOMPARE(facts.ariaLabel, ariaLabel);
    QCOMPARE(facts.shownName, shownName);
    QCOMPARE(facts.visible, visible);
}

// A field named "id" answers for the form's `id` in the page; the form's own getter does not.
void TestEvidence::formsByTheirOwnIds()
{
    QCOMPARE(m_facts.size(), std::size_t(2));
    QCOMPARE(m_facts[0].id, u"signup-form"_s);
    QCOMPARE(m_facts[1].id, QString());
    // Input 3 is the radio button "pro". Its value is kept because it names the choice in the page
    // and is not something a person typed.
    const StepEvidence seen = evidenceOf(*m_forms[0], *m_forms[0]->inputs[3], m_facts);
    // In the action, the query keeps its keys ref and code without any values.
    QCOMPARE(seen.form,
             (SeenForm{0, u"signup"_s, u"signup-form"_s,
                       fixtureUrl(u"evidence-form.html"_s).toString() + u"?ref&code"_s}));
    QCOMPARE(seen.field.value, u"pro"_s);
}

// Facts belong to the listing the records came from: after the page discovered again, or went on
// to another document, the old records get none.
void TestEvidence::noFactsForAnotherListing()
{
    // Discovering again is enough to retire the earlier records, although the document and its
    // fields are the same.
    const FormList again = discoverForms(*m_web);
    QVERIFY(askPageFacts(*m_web, m_forms).empty());
    QCOMPARE(askPageFacts(*m_web, again).size(), std::size_t(2));
    // Loading the same address still makes a new document, so even the newest listing is out of
    // date now.
    QVERIFY(loadPage(*m_web, fixtureUrl(u"evidence-form.html"_s)));
    QVERIFY(askPageFacts(*m_web, again).empty());
    // Renews the shared members, so that they describe the document now in the view.
    m_forms = discoverForms(*m_web);
    m_facts = askPageFacts(*m_web, m_forms);
    QCOMPARE(m_facts.size(), std::size_t(2));
}

// Each recorded step saw what a check's discovery and facts say of its field, except what a
// password field keeps to itself; no value the user typed is in it.
void TestEvidence::recordedStepsKeepWhatTheySaw()
{
    // Declared before the recorder, and so destroyed after it, since the recorder adds its rows
    // here.
    ScriptDocument document;
    Recorder recorder(document, m_web->page());
    recorder.setRecording(true);
    QVERIFY(listenerJoined(*m_web));
    m_web->activateWindow();
    // The key presses below need the active window; without it they might not reach the page.
    QVERIFY(QTest::qWaitForWindowActive(m_web.get()));
    // Counts afresh from the document on each call, which lets WAIT_COMPARE see steps that arrive
    // later.
    const auto steps = [&] { return seenOfSteps(document.rows()).size(); };

    QVERIFY(typeIntoField(*m_web, u"#user-email"_s, kTyped)); // Tab goes on to the list
    // The page reports input asynchronously. Waiting for the count after each action ties one
    // action to one step and keeps the steps in the order that the comparison below relies on.
    WAIT_COMPARE(steps(), std::size_t(1));
    // The key goes to the view's focus proxy, the inner widget that takes the page's input, and
    // changes the choice in the list that has the focus.
    QTest::keyClick(m_web->view()->focusProxy(), Qt::Key_Down);
    WAIT_COMPARE(steps(), std::size_t(2));
    QVERIFY(clickElement(*m_web, u"[value=pro]"_s));
    WAIT_COMPARE(steps(), std::size_t(3));
    QVERIFY(clickElement(*m_web, u"[name=terms]"_s));
    WAIT_COMPARE(steps(), std::size_t(4));
    QVERIFY(typeIntoField(*m_web, u"#pw"_s, kPassword));
    WAIT_COMPARE(steps(), std::size_t(5));
    QVERIFY(typeIntoField(*m_web, u"[name=id]"_s, kTypedId));
    WAIT_COMPARE(steps(), std::size_t(6));
    recorder.setRecording(false);

    // Discovered only now, when the fields hold the typed values, so the expected evidence is
    // built from records that could have leaked them.
    const FormList forms = discoverForms(*m_web);
    const PageFacts facts = askPageFacts(*m_web, forms);
    QCOMPARE(facts.size(), std::size_t(2));
    const myForm& form = *forms[0];
    const auto expected = [&](int field) {
        return evidenceOf(form, *form.inputs[std::size_t(field)], facts);
    };
    // The step of a password field keeps its id and its label, but neither the placeholder nor the
    // aria-label that a check's facts do give for it.
    StepEvidence password = expected(5);
    password.field.placeholder.clear();
    password.field.ariaLabel.clear();
    const std::vector<std::optional<StepEvidence>> seen = seenOfSteps(document.rows());
    // In the order of the actions: address, list, radio button, checkbox, password, and the field
    // named "id". Inputs 2 and 6 were not touched and have no step.
    const std::vector<std::optional<StepEvidence>> agreed{expected(0), expected(1), expected(3),
                                                          expected(4), password,    expected(7)};
    for (std::size_t step = 0; step < agreed.size(); ++step) {
        QVERIFY2(seen[step], qPrintable(QString::number(step)));
        // Compared as text first, because a failure then prints both lines in readable form; the
        // comparison as data follows.
        QCOMPARE(evidenceLine(*seen[step]), evidenceLine(*agreed[step]));
        QCOMPARE(*seen[step], *agreed[step]);
    }
    // The loop only shows that both sides agree. These fixed values also catch a mistake that both
    // would share.
    QCOMPARE(seen[0]->field.label, u"E-mail (required)"_s);
    // All the options are kept, with nothing that tells which one was chosen.
    QCOMPARE(seen[1]->field.options,
             (std::vector<SeenOption>{{u"de"_s, u"Germany"_s}, {u"fr"_s, u"France"_s}}));
    QCOMPARE(seen[3]->field.value, u"agreed"_s);
    QCOMPARE(seen[4]->field.id, u"pw"_s);
    QCOMPARE(seen[5]->form.id, u"signup-form"_s);
    for (const auto& one : seen) {
        const QString line = evidenceLine(*one);
        QVERIFY2(!line.contains(kTyped) && !line.contains(kPassword) && !line.contains(kTypedId),
                 qPrintable(line));
    }
}

// Save writes each step's evidence under it, Open and Paste read it back to the same, Copy leaves
// it out; nothing typed is in it.
void TestEvidence::evidenceThroughFilesAndClipboard()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    ScriptTab& tab = window.page<ScriptTab>();
    QVERIFY(fixture.loadFixture("evidence-form.html"));
    QVERIFY(startRecording(window));
    WebView& web = *window.web();
    QVERIFY(typeIntoField(web, u"#user-email"_s, kTyped));
    QVERIFY(clickElement(web, u"[value=basic]"_s));
    QVERIFY(typeIntoField(web, u"#pw"_s, kPassword));
    // Three actions, three steps: the address, the radio button and the password.
    WAIT_COMPARE(seenOfSteps(tab.document().rows()).size(), std::size_t(3));
    window.FileRecord()->trigger();
    // The evidence as recorded, against which both the opened and the pasted script are compared.
    const std::vector<std::optional<StepEvidence>> recorded = seenOfSteps(tab.document().rows());
    for (const auto& seen : recorded)
        QVERIFY(seen);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"signup.txt"_s);
    // The answers have to be in place before the action is triggered, as the fixture's dialogs
    // give them in place of a person. The path stays set and serves Open below too.
    fixture.dialogs().scriptFileAnswer = path;
    fixture.dialogs().replaceScriptAnswer = true;
    window.FileSaveScript()->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    const QStringList lines = saved.split(u'\n');
    const QStringList evidence = evidenceLinesIn(saved);
    QCOMPARE(evidence.size(), 3);
    for (const QString& line : evidence) {
        // The index must be above 0 before the line in front of it is read: -1 would mean not
        // found, and 0 that nothing stands above.
        QVERIFY(lines.indexOf(line) > 0 && lines[lines.indexOf(line) - 1].startsWith(u"QEV("_s));
        QVERIFY2(!line.contains(kTyped) && !line.contains(kPassword), qPrintable(line));
    }
    // The password is looked for in the whole file, calls included; the address only in the
    // evidence lines.
    QVERIFY(!saved.contains(kPassword));

    QTest::mouseClick(tab.CopyScriptButton(), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(!copied.contains(u"seen:"_s));
    QCOMPARE(copied.count(u"QEV("_s), 3);

    // Cleared first, so that the steps compared afterwards can only come from the file.
    QTest::mouseClick(tab.ClearScriptButton(), Qt::LeftButton);
    window.FileOpenScript()->trigger();
    QCOMPARE(seenOfSteps(tab.document().rows()), recorded);

    QTest::mouseClick(tab.ClearScriptButton(), Qt::LeftButton);
    QGuiApplication::clipboard()->setText(saved);
    QTest::mouseClick(tab.PasteScriptButton(), Qt::LeftButton);
    QCOMPARE(seenOfSteps(tab.document().rows()), recorded);

    QTest::mouseClick(tab.ClearScriptButton(), Qt::LeftButton);
    // Text without evidence lines gives the same three steps, each with an empty optional: reading
    // invents no evidence.
    QGuiApplication::clipboard()->setText(copied);
    QTest::mouseClick(tab.PasteScriptButton(), Qt::LeftButton);
    QCOMPARE(seenOfSteps(tab.document().rows()),
             (std::vector<std::optional<StepEvidence>>(3, std::nullopt)));
    // Covers the whole run: saving, opening and both pastes raised no notice.
    QCOMPARE(fixture.notices, QStringList());
}

// Needs the full application object, since the tests show widgets and use the clipboard.
QTEST_MAIN(TestEvidence)
#include "tst_evidence.moc"
