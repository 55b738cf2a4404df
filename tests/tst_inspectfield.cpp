// The page's context menu in the real window: right-clicks on the page lead to a field's row,
// mark controls that no snippet can reach, offer a field's frame, and keep only the engine's
// items that work here.
#include "engine/WebView.h"
#include "evaluator/ScriptEvaluator.h"
#include "support/PageLoad.h"
#include "support/PopupMenus.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <utility>

using namespace std::chrono_literals;

namespace {

// The centre of the element an expression yields, or a point `dx` into it from its left edge,
// in the view's coordinates. A frame's element is offset by its frame's place in the page.
QPoint pointOf(WebView& web, const QString& element, const QString& frame, int dx)
{
    // The text is the body of a function that returns "x,y". The two-value arg() fills %1 and %2
    // in one pass, and the arg(dx) after it fills both places of %3. With a frame at left 100, a
    // border of 2 and an element at left 10, 40 wide, a dx of -1 gives 100 + 2 + 10 + 20 = 132,
    // and a dx of 5 gives 117. One border width serves both directions, so the frame's top border
    // has to be as wide as its left one.
    const QString body = QStringLiteral(
        "var frame = %2; var r = (%1).getBoundingClientRect();"
        "var f = frame ? frame.getBoundingClientRect() : {left: 0, top: 0};"
        "var edge = frame ? frame.clientLeft : 0;"
        "var x = %3 >= 0 ? r.left + %3 : r.left + r.width / 2;"
        "return Math.round(f.left + edge + x) + ',' + Math.round(f.top + edge + r.top + "
        "r.height / 2);");
    const QStringList xy =
        web.evaluate({body.arg(element, frame.isEmpty() ? QStringLiteral("null") : frame).arg(dx)})
            .value(0)
            .split(u',');
    // A missing or empty answer splits into one piece, not two, and becomes (-1, -1).
    // itemAtPoint() tells that apart from a real point by its negative x.
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint(-1, -1);
}

} // namespace

// All tests share one window and one loaded page. QtTest runs the private slots in the order they
// are declared, with cleanup() after each data row, and a slot ending in _data supplies the rows
// of the slot it is named after. A test that alters or leaves the shared page must set
// m_pageChanged, or the tests after it click on a page that no longer matches their rows.
class TestInspectField : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_fixture.reset(); }
    void cleanup();
    void itemAtPoint_data();
    void itemAtPoint();
    void engineItemsThatWorkHere_data();
    void engineItemsThatWorkHere();
    void changedPageSelectsTheClickedField_data();
    void changedPageSelectsTheClickedField();
    void fieldGoneGivesMessage_data();
    void fieldGoneGivesMessage();
    void fieldSwappedUnderThePointerIsNotTaken();
    void fieldInFrameSelectedInTheFramesPage_data();
    void fieldInFrameSelectedInTheFramesPage();
    void silentPageGetsTheMenuWithoutTheItem();
    void shiftRightClickOpensTheProgramsMenu();

private:
    // Returns null when the view has no surface to click, when no pop-up opens within ten seconds,
    // or when the pop-up is not the page's menu. Callers therefore check the result before they
    // use it.
    QMenu* rightClick(QPoint at, Qt::KeyboardModifiers modifiers = {});
    // Usable from initTestCase() until cleanupTestCase(), since it dereferences the fixture
    // without a check.
    MainWindow& window() { return m_fixture->window(); }
    std::unique_ptr<WindowFixture> m_fixture;
    bool m_pageChanged = false; // the next test gets the page afresh
};

void TestInspectField::initTestCase()
{
    // Made once for the whole class, so notices, offered frames and dialog answers carry over from
    // test to test. Tests that look at them clear them or count from a starting size.
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->loadFixture("inspect-fields.html"));
    // The frame's own document must be there too.
    WAIT_COMPARE(
        JS(*window().web(), QStringLiteral("document.getElementById('frame').contentDocument."
                                           "getElementById('city') !== null")),
        QStringLiteral("true"));
}

void TestInspectField::cleanup()
{
    // An open pop-up takes the mouse, so the next test's click would go to it instead of to the
    // page.
    if (QMenu* menu = openPopup())
        menu->close();
    // rightClick() waits for any pop-up to be open. One still closing would end that wait at once
    // and hand the old menu to the next test.
    WAIT_VERIFY(!openPopup());
    // Many tests end on the forms page, where the view cannot be clicked.
    m_fixture->showPage(MainWindow::WebsitePage);
    // The flag is read and cleared in one step, so one change causes one reload and an unchanged
    // page is not loaded again.
    if (std::exchange(m_pageChanged, false))
        QVERIFY(loadPage(*window().web(), fixtureUrl(QStringLiteral("inspect-fields.html"))));
}

// Right-clicks the page where a user would and waits for the menu.
QMenu* TestInspectField::rightClick(QPoint at, Qt::KeyboardModifiers modifiers)
{
    // The web view draws and takes input through a child widget, which it names as its focus
    // proxy. A mouse event sent to the view itself would not reach the page.
    QWidget* surface = window().web()->view()->focusProxy();
    if (!surface)
        return nullptr;
    // The click returns before the menu exists: the engine handles the press in its own process
    // and reports back through the event loop, hence the wait that follows.
    QTest::mouseClick(surface, Qt::RightButton, modifiers, at);
    if (!Waits::waitUntil([] { return openPopup() != nullptr; }, 10000))
        return nullptr;
    QMenu* menu = openPopup();
    // Some other pop-up, such as a list or a menu of the window, counts as a failure here, not as
    // the page's menu.
    return menu && menu->objectName() == u"PageContextMenu" ? menu : nullptr;
}

void TestInspectField::itemAtPoint_data()
{
    // How a row is read: an empty caption means that the menu must lack the item. A caption with
    // enabled false means that the item shows but cannot be chosen. An enabled item with form -1
    // offers the frame, and any other form and element are the row's position in the forms list.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("dx"); // from the left edge; below 0: the centre
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("name");

    // Builds the text of an expression. Nothing is looked up until pointOf() has the page evaluate
    // it, so a row can be made before the page is ready.
    const auto byId = [](const char* id) {
        return QStringLiteral("document.getElementById('%1')").arg(QLatin1StringView(id));
    };
    const QString frame = byId("frame");
    // Keeps its %1 open, and each frame row fills in the id it needs. The rows pass the frame's
    // element as well, because a rectangle inside the frame is measured from the frame's own
    // corner.
    const QString inFrame = QStringLiteral("document.getElementById('frame').contentDocument."
                                           "getElementById('%1')");
    const QString inspect = QStringLiteral("Inspect Field");

    QTest::newRow("input in a wrapping label")
        << byId("given") << QString() << -1 << inspect << true << 0 << 0 << "given";
    // Ten pixels in from the left edge aims at the label's words instead of the control it wraps.
    // The answer must be the same as for a click on the control itself: form 0, field 0.
    QTest::newRow("text of a wrapping label")
        << byId("wrapping") << QString() << 10 << inspect << true << 0 << 0 << "given";
    QTest::newRow("label for another control")
        << byId("for-label") << QString() << -1 << inspect << true << 0 << 1 << "mail";
    QTest::newRow("field named form")
        << byId("named-form") << QString() << -1 << inspect << true << 0 << 2 << "form";
    // In the DOM a control's name hides the form's property of the same name, so on this form
    // form.elements gives the input and not the list of controls. The position must still come out
    // as 3.
    QTest::newRow("field named elements")
        << byId("named-elements") << QString() << -1 << inspect << true << 0 << 3 << "elements";
    // The two forms share a name, so the form's position has to tell them apart: this field
    // belongs to form 1, not form 0.
    QTest::newRow("second form of the same name")
        << byId("agree") << QString() << -1 << inspect << true << 1 << 0 << "agree";
    QTest::newRow("text inside a button")
        << byId("go-text") << QString() << -1 << inspect << true << 1 << 1 << "go";
    QTest::newRow("plain text") << byId("plain") << QString() << -1 << QString() << false << -1
                                << -1 << QString();
    // Such a control has no row to go to. The item stays in the menu, greyed, with the reason in
    // its caption.
    QTest::newRow("control outside any form")
        << byId("loose") << QString() << -1 << QStringLiteral("Inspect Field (not in a form)")
        << false << -1 << -1 << QString();
    QTest::newRow("label of a control outside any form")
        << byId("loose-label") << QString() << -1 << QStringLiteral("Inspect Field (not in a form)")
        << false << -1 << -1 << QString();
    // Enabled although it has no row: choosing the item leads to the frame's page and not to the
    // forms list, which -1 for both positions stands for.
    QTest::newRow("control in a frame")
        << inFrame.arg(QLatin1StringView("city")) << frame << -1
        << QStringLiteral("Inspect Field in Frame...") << true << -1 << -1 << QString();
    QTest::newRow("text in a frame") << inFrame.arg(QLatin1StringView("frame-text")) << frame << -1
                                     << QString() << false << -1 << -1 << QString();
}

void TestInspectField::itemAtPoint()
{
    QFETCH(QString, target);
    QFETCH(QString, frame);
    QFETCH(int, dx);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(int, form);
    QFETCH(int, element);
    QFETCH(QString, name);

    const QPoint at = pointOf(*window().web(), target, frame, dx);
    // Stops a row whose element was not found, since clicking at (-1, -1) would only fail later
    // with a less clear message.
    QVERIFY(at.x() >= 0);
    QMenu* menu = rightClick(at);
    QVERIFY(menu);
    QAction* inspect = item(menu, "InspectField");
    if (caption.isEmpty()) {
        QVERIFY(!inspect);
        return;
    }
    QVERIFY(inspect);
    QCOMPARE(inspect->text(), caption);
    QCOMPARE(inspect->isEnabled(), enabled);
    // The item comes after the engine's own entries and is set off from them by a separator, which
    // makes it the last action and the separator the last but one.
    QCOMPARE(menu->actions().last(), inspect);
    QVERIFY(menu->actions().at(menu->actions().size() - 2)->isSeparator());
    // Disabled rows also have form -1, so without this return they would go on into the branch for
    // frames and expect an offer.
    if (!enabled)
        return;

    // The fixture's list grows over all rows of this test, so the count before the choice is what
    // the new entry is measured against.
    const qsizetype offered = m_fixture->framesOffered.size();
    inspect->trigger();
    if (form < 0) {
        // The frame is offered with the frame offer, and nothing else happens.
        QCOMPARE(m_fixture->framesOffered.size(), offered + 1);
        QCOMPARE(m_fixture->framesOffered.last(),
                 fixtureUrl(QStringLiteral("inspect-frame.html")).toString());
        // The offer alone must not leave the page: the tab changes only when the item leads to a
        // row.
        QCOMPARE(window().Tabs()->currentIndex(), int(MainWindow::WebsitePage));
        return;
    }
    QCOMPARE(window().Tabs()->currentIndex(), int(MainWindow::FormsPage));
    QTreeWidgetItem* row = window().page<FormsTab>().List()->topLevelItem(form)->child(element);
    QVERIFY(row);
    QCOMPARE(window().page<FormsTab>().List()->currentItem(), row);
    QVERIFY(row->isSelected());
    QCOMPARE(row->text(0), name);
    // The inspector shows it as a click on the row would.
    QCOMPARE(window().page<FormsTab>().info()->topLevelItem(1)->text(1), name);
    QVERIFY(!window().page<FormsTab>().codeSet()->text().isEmpty());
}

void TestInspectField::engineItemsThatWorkHere_data()
{
    QTest::addColumn<QString>("target");
    // The engine action that must survive for this kind of element. It differs by row because the
    // engine offers different entries for a page, a link, an image and a text field.
    QTest::addColumn<QWebEnginePage::WebAction>("kept");
    QTest::newRow("page") << QStringLiteral("document.getElementById('plain')")
                          << QWebEnginePage::Reload;
    QTest::newRow("link") << QStringLiteral("document.getElementById('link')")
                          << QWebEnginePage::CopyLinkToClipboard;
    QTest::newRow("image") << QStringLiteral("document.getElementById('picture')")
                           << QWebEnginePage::CopyImageUrlToClipboard;
    QTest::newRow("text field") << QStringLiteral("document.getElementById('given')")
                                << QWebEnginePage::Paste;
}

void TestInspectField::engineItemsThatWorkHere()
{
    QFETCH(QString, target);
    QFETCH(QWebEnginePage::WebAction, kept);

    QMenu* menu = rightClick(pointOf(*window().web(), target, {}, -1));
    QVERIFY(menu);
    QWebEnginePage* page = window().web()->page();
    // The page hands out one QAction object for each action and the menu holds these same objects,
    // so comparing pointers is enough and no caption in the user's language is involved.
    QVERIFY(menu->actions().contains(page->action(kept)));
    for (QWebEnginePage::WebAction gone :
         {QWebEnginePage::OpenLinkInNewWindow, QWebEnginePage::OpenLinkInNewTab,
          QWebEnginePage::OpenLinkInNewBackgroundTab, QWebEnginePage::DownloadLinkToDisk,
          QWebEnginePage::DownloadImageToDisk, QWebEnginePage::DownloadMediaToDisk,
          QWebEnginePage::SavePage, QWebEnginePage::ViewSource, QWebEnginePage::InspectElement})
        QVERIFY2(!menu->actions().contains(page->action(gone)), qPrintable(QString::number(gone)));
    // No separator at either end or next to another.
    const QList<QAction*> items = menu->actions();
    // Must come first, because first() and last() may not be called on an empty list.
    QVERIFY(!items.isEmpty());
    QVERIFY(!items.first()->isSeparator() && !items.last()->isSeparator());
    for (qsizetype i = 1; i < items.size(); ++i)
        QVERIFY(!(items[i]->isSeparator() && items[i - 1]->isSeparator()));
}

void TestInspectField::changedPageSelectsTheClickedField_data()
{
    // Each change is a single JavaScript expression without a closing semicolon, because the test
    // appends ", 1" to it.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("element");

    // The button clicked is field 1 of form 1. With form 0 gone its own form moves up, so it is
    // now found at form 0, field 1.
    QTest::newRow("form before it removed") << "document.forms[0].remove()" << 0 << 1;
    // One more field ahead of it moves the button from position 1 to position 2, while its form
    // stays form 1.
    QTest::newRow("field inserted before it")
        << "document.getElementById('agree').before(document.createElement('input'))" << 1 << 2;
    // The new button has the same name and the same place as the old one, so a search by either
    // would find it. It is another element all the same, and the expected answer is that the
    // clicked field is gone.
    QTest::newRow("twin put in its place")
        << "document.getElementById('go').before(Object.assign(document.createElement('button'),"
           " { name: 'go' })), document.getElementById('go').remove()"
        << -1 << -1;
}

// The page changes between the click and the choice: the row shown is that of the field
// clicked, wherever it is now; when it left the page, the user is told.
void TestInspectField::changedPageSelectsTheClickedField()
{
    QFETCH(QString, change);
    QFETCH(int, form);
    QFETCH(int, element);

    WebView& web = *window().web();
    QMenu* menu =
        rightClick(pointOf(web, QStringLiteral("document.getElementById('go-text')"), {}, -1));
    QVERIFY(menu);
    QAction* inspect = item(menu, "InspectField");
    QVERIFY(inspect && inspect->isEnabled());
    // Set before the change is made: a check that fails further down leaves the test at once, and
    // cleanup() must still know that the page needs loading again.
    m_pageChanged = true;
    // The comma expression makes 1 the result, so the evaluation returns a plain number whatever
    // the change itself yields.
    JS(web, change + QStringLiteral(", 1"));
    m_fixture->notices.clear();
    inspect->trigger();
    // The forms page opens in both cases, also when there is no field left to select.
    QCOMPARE(window().Tabs()->currentIndex(), int(MainWindow::FormsPage));
    if (form < 0) {
        QCOMPARE(m_fixture->notices,
                 QStringList{QStringLiteral("This field is no longer on the page.")});
        QVERIFY(window().page<FormsTab>().List()->selectedItems().isEmpty());
    } else {
        QVERIFY(m_fixture->notices.isEmpty());
        QTreeWidgetItem* formRow = window().page<FormsTab>().List()->topLevelItem(form);
        // When the form's row is missing this gives null, so the check below reports a failure
        // instead of the test crashing.
        QTreeWidgetItem* row = formRow ? formRow->child(element) : nullptr;
        QVERIFY(row);
        QCOMPARE(window().page<FormsTab>().List()->currentItem(), row);
        QCOMPARE(row->text(0), QStringLiteral("go"));
    }
}

// The page puts its password field where the user pressed the right button before the program
// asks what lies there: the field pressed on is the one inspected.
void TestInspectField::fieldSwappedUnderThePointerIsNotTaken()
{
    WebView& web = *window().web();
    m_pageChanged = true;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("swapping-fields.html"))));
    QMenu* menu =
        rightClick(pointOf(web, QStringLiteral("document.getElementById('user')"), {}, -1));
    QVERIFY(menu);
    // Proves that the swap took place: the form's first field is now the other one. Without this
    // the test would pass on a page that never swapped anything.
    QCOMPARE(JS(web, QStringLiteral("document.forms[0].elements[0].id")), QStringLiteral("secret"));
    QAction* inspect = item(menu, "InspectField");
    QVERIFY(inspect && inspect->isEnabled());
    inspect->trigger();
    QCOMPARE(window().Tabs()->currentIndex(), int(MainWindow::FormsPage));
    QTreeWidgetItem* current = window().page<FormsTab>().List()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), QStringLiteral("user"));
}

void TestInspectField::fieldGoneGivesMessage_data()
{
    QTest::addColumn<bool>("navigate");
    QTest::newRow("field removed") << false;
    QTest::newRow("same page loaded again") << true;
}

void TestInspectField::fieldGoneGivesMessage()
{
    QFETCH(bool, navigate);

    WebView& web = *window().web();
    QMenu* menu =
        rightClick(pointOf(web, QStringLiteral("document.getElementById('mail')"), {}, -1));
    QVERIFY(menu);
    QAction* inspect = item(menu, "InspectField");
    QVERIFY(inspect && inspect->isEnabled());
    // After loading the page again it is already fresh, so cleanup() has nothing to do. Only the
    // removed field calls for a reload.
    m_pageChanged = !navigate;
    // The reloaded page has a field of the same id in the same place, but in a new document. The
    // item must not take it for the one clicked, and the message is the same as for a removed
    // field.
    if (navigate)
        QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("inspect-fields.html"))));
    else
        JS(web, QStringLiteral("document.getElementById('mail').remove(), 1"));
    m_fixture->notices.clear();
    inspect->trigger();
    QCOMPARE(m_fixture->notices,
             QStringList{QStringLiteral("This field is no longer on the page.")});
    QVERIFY(window().page<FormsTab>().List()->selectedItems().isEmpty());
}

void TestInspectField::fieldInFrameSelectedInTheFramesPage_data()
{
    // The id of the frame element in the host page. The second column tells whether the frame's
    // page, once loaded on its own, has the clicked field at the same place under the same name.
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("there");
    QTest::newRow("same field in the frame's page") << "same" << true;
    QTest::newRow("frame's page names it otherwise") << "differs" << false;
}

// On a page with forms of its own, the item asks with its own question, and after Show the
// frame's page lists its forms with the clicked field selected, found by its place, name and type
// within the frame's document; when the page loaded on its own lacks it, the user is told.
void TestInspectField::fieldInFrameSelectedInTheFramesPage()
{
    QFETCH(QString, frame);
    QFETCH(bool, there);

    WebView& web = *window().web();
    m_pageChanged = true;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("frame-field-host.html"))));
    const QString frameElement = QStringLiteral("document.getElementById('%1')").arg(frame);
    // The frame loads its document separately from the host page, so the field may be missing for
    // a moment after loadPage() has returned.
    WAIT_COMPARE(JS(web, frameElement + QStringLiteral(".contentDocument.getElementById('city')"
                                                       " !== null")),
                 QStringLiteral("true"));
    QMenu* menu = rightClick(
        pointOf(web, frameElement + QStringLiteral(".contentDocument.getElementById('city')"),
                frameElement, -1));
    QVERIFY(menu);
    QAction* inspect = item(menu, "InspectField");
    QVERIFY(inspect && inspect->isEnabled());
    QCOMPARE(inspect->text(), QStringLiteral("Inspect Field in Frame..."));

    m_fixture->frameQuestions.clear();
    m_fixture->notices.clear();
    // The question is asked and answered while trigger() runs, so the answer has to be in place
    // before it and can go back to Cancel straight after. Left at Show, it would answer any later
    // question by loading a frame's page.
    m_fixture->dialogs().frameAnswer = UserDialogs::FrameChoice::Show;
    inspect->trigger();
    m_fixture->dialogs().frameAnswer = UserDialogs::FrameChoice::Cancel;
    QCOMPARE(m_fixture->frameQuestions,
             QStringList{QStringLiteral(
                 "This field is inside a frame. Load the frame's page to inspect it?")});
    // Choosing Show starts a real page load, and the tab changes after that, so the wait is longer
    // than the usual one.
    WAIT_COMPARE_WITH_TIMEOUT(window().Tabs()->currentIndex(), int(MainWindow::FormsPage), 20000);
    QCOMPARE(web.page()->url().fileName(), QStringLiteral("frame-fields.html"));
    QCOMPARE(window().page<FormsTab>().List()->topLevelItemCount(), 2);
    if (!there) {
        // The message may arrive after the tab has changed, hence a wait and not a single
        // comparison.
        WAIT_COMPARE(m_fixture->notices,
                     QStringList{QStringLiteral("This field is no longer on the page.")});
        QVERIFY(window().page<FormsTab>().List()->selectedItems().isEmpty());
        return;
    }
    // The third field of the second form. The test waits for it to become the current row, since
    // the list can be filled before the selection is made.
    QTreeWidgetItem* row = window().page<FormsTab>().List()->topLevelItem(1)->child(2);
    QVERIFY(row);
    WAIT_COMPARE(window().page<FormsTab>().List()->currentItem(), row);
    QVERIFY(row->isSelected());
    QCOMPARE(row->text(0), QStringLiteral("city"));
    QCOMPARE(window().page<FormsTab>().info()->topLevelItem(1)->text(1), QStringLiteral("city"));
    QVERIFY(m_fixture->notices.isEmpty());
}

// A page that starts a long script as the menu is asked for cannot say what lies there: the
// engine's menu still shows, without the item, once the question gives up. The menu comes on the
// press; the page gets stuck on the release, which reaches it before the program's question.
void TestInspectField::silentPageGetsTheMenuWithoutTheItem()
{
    WebView& web = *window().web();
    m_pageChanged = true; // it is left stuck
    JS(web, QStringLiteral("addEventListener('mouseup', function (event) {"
                           "  if (event.button === 2) for (;;) {} }), 1"));
    // Has to be asked before the right-click, because after the button is released the page is in
    // its endless loop and answers nothing.
    const QPoint given = pointOf(web, QStringLiteral("document.getElementById('given')"), {}, -1);
    // Far below the ten seconds rightClick() waits, so the program gives up its question and shows
    // the menu well within that time.
    web.setEvaluationTimeout(500ms);
    QMenu* menu = rightClick(given);
    QVERIFY(menu);
    QVERIFY(!item(menu, "InspectField"));
    QVERIFY(menu->actions().contains(web.page()->action(QWebEnginePage::Paste)));
    // The view is shared with the tests that follow, which need the full time for their own
    // questions.
    web.setEvaluationTimeout(WebView::DefaultEvaluationTimeout);
}

// A page that cancels every context menu still gets the program's own menu on Shift +
// right-click, without hearing of the click at all.
void TestInspectField::shiftRightClickOpensTheProgramsMenu()
{
    WebView& web = *window().web();
    m_pageChanged = true;
    QVERIFY(loadPage(web, fixtureUrl(QStringLiteral("cancels-context-menu.html"))));
    QMenu* menu =
        rightClick(pointOf(web, QStringLiteral("document.getElementById('target')"), {}, -1),
                   Qt::ShiftModifier);
    QVERIFY(menu);
    QVERIFY(menu->actions().contains(web.page()->action(QWebEnginePage::Reload)));
    QAction* inspect = item(menu, "InspectField");
    QVERIFY(inspect && inspect->isEnabled());
    // The page's script would leave its record in this data attribute. "|| ''" turns an attribute
    // that was never set into an empty text, so a page that heard nothing compares equal to
    // QString().
    QCOMPARE(JS(web, QStringLiteral("document.documentElement.dataset.log || ''")), QString());
    inspect->trigger();
    QCOMPARE(window().Tabs()->currentIndex(), int(MainWindow::FormsPage));
    QCOMPARE(window().page<FormsTab>().List()->currentItem(),
             window().page<FormsTab>().List()->topLevelItem(0)->child(1));
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestInspectField)
#include "tst_inspectfield.moc"
