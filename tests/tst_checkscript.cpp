// Check on the Script page in the real window, on the five-form page: every status a step can
// have, a second Check after the page renamed a field, Forms & Fields shown right after a Check
// without asking the page again, Show in Page from a step, and Check on a page that is slow
// to answer.
#include "engine/WebView.h"
#include "evaluator/ScriptEvaluator.h"
#include "script/PageAddress.h"
#include "script/ScriptReader.h"
#include "support/FiveForms.h"
#include "support/PageLoad.h"
#include "support/PopupMenus.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int CheckColumn = 4;

// A script over the five-form page, then a step of another page.
QString scriptText()
{
    return u"# Page: "_s + pageRowAddress(fixtureUrl(u"five-forms.html"_s)) + u'\n' +
           fiveFormsCheckSteps();
}

const QStringList kFirstCheck{
    QString(),
    u"fails: no field named \"orgin\" in form 1 \"signup\" (closest: \"origin\") — no safe fix: "
    u"the field that fits best is hidden: 2 \"origin\""_s,
    u"fails: no form named \"orders\" (the page's forms: \"search\", \"signup\", \"newsletter\", "
    u"\"newsletter\")"_s,
    u"fails: the name \"notes\" is shared by fields 3, 13 in form 1 \"signup\": the reference is "
    u"ambiguous — fix: 3 (same name)"_s,
    u"fails: no option has the value \"it\" (values: \"de\", \"fr\")"_s,
    u"fails: a checkbox is not used with WebView.SetFormInputValue: use "
    u"WebView.SetFormInputChecked"_s,
    u"fails: no field at position 20 in form 1 \"signup\" (it has 14 fields)"_s,
    u"fragile — form 1 \"signup\", field 2 \"origin\" (hidden): by position: a field added above "
    u"breaks the step, the name \"origin\" would not — fix: \"origin\" (unique name)"_s,
    u"ok — form 1 \"signup\", field 8 \"terms\" (checkbox)"_s,
    u"ok — form 1 \"signup\", field 0 \"email\" (text)"_s,
    QString(),
    u"not checked: on https://example.test/other"_s,
};

QStringList checkColumn(const QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(CheckColumn));
    return texts;
}

} // namespace

class TestCheckScript : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checksEveryStepThenTheChangedPage();
    void formsPageRightAfterCheckAsksNothing();
    void showInPageFromAStep();
    void stuckPageAsksToWait();
    void busyPageIsCheckedWhenItAnswers();

private:
    ScriptTab& scriptTab() { return window().page<ScriptTab>(); }
    QLabel* status() { return window().findChild<QLabel*>(u"ScriptStatus"_s); }
    void check() { window().findChild<QPushButton*>(u"CheckScriptButton"_s)->click(); }
    MainWindow& window() { return m_fixture->window(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void TestCheckScript::init()
{
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->loadFixture("five-forms.html"));
    // A field the page adds, bearing a name the form has already.
    JS(*window().web(), u"document.forms[1].appendChild(Object.assign("
                        u"document.createElement('input'), { name: 'notes' })), true"_s);
    m_fixture->showPage(MainWindow::ScriptPage);
    const ReadScript read = readScript(scriptText());
    QVERIFY(read.problems.empty());
    scriptTab().document().append(read.rows);
}

void TestCheckScript::cleanup()
{
    if (QMenu* menu = openPopup())
        menu->close();
    m_fixture.reset();
}

// Check tells each step of the page shown what it reaches or why it fails; after the page
// renamed a field, a second Check turns exactly the step that names it to "fails".
void TestCheckScript::checksEveryStepThenTheChangedPage()
{
    check();
    QCOMPARE(checkColumn(window().page<ScriptTab>().StepList()), kFirstCheck);
    QCOMPARE(status()->text(),
             u"9 steps on this page: 2 ok, 1 fragile, 6 fails, 1 on other pages"_s);

    JS(*window().web(), u"document.forms[1].elements[0].name = 'e-mail', true"_s);
    check();
    QStringList second = kFirstCheck;
    // The step saw nothing of the field but its name, which only fields of other forms bear: a
    // fix never takes it there.
    second[9] =
        u"fails: no field named \"email\" in form 1 \"signup\" (closest: \"e-mail\") — no "
        u"safe fix: the field that fits best, 0 \"email\", is in form 2 \"newsletter\", which "
        u"is not the step's form"_s;
    QCOMPARE(checkColumn(window().page<ScriptTab>().StepList()), second);
    QCOMPARE(status()->text(),
             u"9 steps on this page: 1 ok, 1 fragile, 7 fails, 1 on other pages"_s);

    // Any change of the script takes what Check found with it.
    scriptTab().document().append({PageRow{u"https://example.test/third"_s}});
    QCOMPARE(checkColumn(window().page<ScriptTab>().StepList()).join(QString()), QString());
    QCOMPARE(status()->text(), QString());
}

// Check's discovery is the one Forms & Fields shows: switching there right after lists the very
// records Check found. The next switch, and one after a new document, ask the page again.
void TestCheckScript::formsPageRightAfterCheckAsksNothing()
{
    check();
    QCOMPARE(window().page<FormsTab>().forms().size(), std::size_t(5));
    // Held, so that a later discovery's record cannot take its place in memory and look alike.
    std::shared_ptr<myForm> checked = window().page<FormsTab>().forms().front();

    m_fixture->showPage(MainWindow::FormsPage);
    QCOMPARE(window().page<FormsTab>().forms().front(), checked);
    QCOMPARE(window().page<FormsTab>().List()->topLevelItemCount(), 5);
    QVERIFY(window().page<FormsTab>().List()->isVisible());
    QCOMPARE(window().page<FormsTab>().List()->topLevelItem(1)->childCount(), 14);

    m_fixture->showPage(MainWindow::ScriptPage);
    m_fixture->showPage(MainWindow::FormsPage);
    QVERIFY(window().page<FormsTab>().forms().front() != checked);

    m_fixture->showPage(MainWindow::ScriptPage);
    check();
    checked = window().page<FormsTab>().forms().front();
    QVERIFY(m_fixture->loadFixture("five-forms.html"));
    m_fixture->showPage(MainWindow::FormsPage);
    QVERIFY(window().page<FormsTab>().forms().front() != checked);
    QCOMPARE(window().page<FormsTab>().List()->topLevelItem(1)->childCount(),
             13); // the new document's
}

// Show in Page on a step outlines the field it reaches on the Website page; a step that reaches
// nothing, or belongs to another page, says why.
void TestCheckScript::showInPageFromAStep()
{
    const auto showStep = [this](int row) {
        QTreeWidget* list = window().page<ScriptTab>().StepList();
        const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
        const QPointer<QMenu> menu = openPopup();
        QAction* show = menu ? item(menu, "ShowStepInPage") : nullptr;
        const bool shown = show && show->isEnabled();
        if (shown)
            show->trigger();
        if (menu)
            menu->close();
        return shown;
    };

    QVERIFY(!showStep(0)); // a page row has no field
    QVERIFY(showStep(1));
    QCOMPARE(m_fixture->notices,
             QStringList{u"This step reaches no field: no field named \"orgin\" in form 1 "
                         u"\"signup\" (closest: \"origin\")."_s});
    QVERIFY(showStep(11));
    QCOMPARE(m_fixture->notices.last(),
             u"This step belongs to https://example.test/other, not to the page shown."_s);
    QCOMPARE(window().Tabs()->currentIndex(), int(MainWindow::ScriptPage));

    QVERIFY(showStep(8));
    QCOMPARE(window().Tabs()->currentIndex(), int(MainWindow::WebsitePage));
    QWidget* outline = window().web()->view()->findChild<QWidget*>(u"FieldOutline"_s);
    WAIT_VERIFY(outline && outline->isVisible());
    const QStringList box = JS(*window().web(), u"(function () { var r = document.forms[1]"
                                                u".terms.getBoundingClientRect();"
                                                u" return [r.left, r.top].join(','); })()"_s)
                                .split(u',');
    QCOMPARE(box.size(), 2);
    const QPoint corner(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
    QVERIFY((outline->geometry().topLeft() - corner).manhattanLength() <= 8);
    QCOMPARE(m_fixture->notices.size(), 2);
}

// A page that does not answer gets the usual question, and no step is said to fail for it: the
// line under the list says that nothing was checked.
void TestCheckScript::stuckPageAsksToWait()
{
    WebView& web = *window().web();
    QVERIFY(startPageScript(web, u"for (;;) {}"_s));
    web.setEvaluationTimeout(500ms);
    check();
    WAIT_COMPARE(m_fixture->dialogs().pageQuestions, 1);
    QCOMPARE(checkColumn(window().page<ScriptTab>().StepList()).join(QString()), QString());
    QCOMPARE(status()->text(), u"Not checked: the page did not answer in time."_s);
}

// A page busy for longer than a question may wait, as a very large page is right after loading:
// when the user waits for it and it answers, Check ends with its verdicts after all.
void TestCheckScript::busyPageIsCheckedWhenItAnswers()
{
    WebView& web = *window().web();
    m_fixture->dialogs().pageAnswers = {UserDialogs::PageChoice::Wait};
    QVERIFY(startPageScript(web, u"var end = Date.now() + 2000; while (Date.now() < end) {}"_s));
    web.setEvaluationTimeout(500ms);
    check();
    WAIT_COMPARE_WITH_TIMEOUT(checkColumn(window().page<ScriptTab>().StepList()), kFirstCheck,
                              15000);
    QCOMPARE(m_fixture->dialogs().pageQuestions, 1);
    QCOMPARE(status()->text(),
             u"9 steps on this page: 2 ok, 1 fragile, 6 fails, 1 on other pages"_s);
}

QTEST_MAIN(TestCheckScript)
#include "tst_checkscript.moc"
