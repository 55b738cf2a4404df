// The main window on the real engine: layout and anchoring, loading and history, and the pages
// that list the loaded page's forms, links, images and source.
#include "engine/WebView.h"
#include "forms/FormRows.h"
#include "prefs/Prefs.h"
#include "prefs/SqliteHandles.h"
#include "support/HistoryRows.h"
#include "support/HttpServer.h"
#include "support/PageInput.h"
#include "support/PageLoad.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/ControlPlaces.h"
#include "window/FormsTab.h"
#include "window/HtmlTab.h"
#include "window/ImagesTab.h"
#include "window/LinksTab.h"
#include "window/MainWindow.h"
#include "window/SettingsTab.h"
#include "window/WebsiteTab.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

namespace {

// The history as the user sees it, top row first. Tests compare it as a whole, so order, count and
// spelling are checked together.
QStringList popupRows(const MainWindow& window)
{
    QStringList rows;
    for (int i = 0; i < window.page<WebsiteTab>().PopupURL()->count(); ++i)
        rows.append(window.page<WebsiteTab>().PopupURL()->itemText(i));
    return rows;
}

// Picks a row from the open pop-up list, as the user does.
void chooseRow(QComboBox* popup, int row)
{
    // Return pressed in the list counts as the user's choice and makes the combo box emit its
    // activated signal. Calling setCurrentIndex() on the combo box would not, and
    // choosingAHistoryRowLoadsIt() relies on that difference.
    popup->showPopup();
    QAbstractItemView* list = popup->view();
    // A key sent before the list is on screen could get lost. A failed check leaves this helper
    // but not the test that called it; that test then fails at its own wait for the load.
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    list->setCurrentIndex(popup->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
}

} // namespace

// Each test opens its own window over its own store file through openWindow(), while one local
// server serves them all. A test can call openWindow() again to act out a restart of the program
// over the same file.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void anchoring_data();
    void anchoring();
    void shrinksToTinyWithoutWarnings();
    void initialState();
    void history_data();
    void history();
    void choosingAHistoryRowLoadsIt();
    void addressFieldFollowsThePageShown();
    void historySurvivesARestart();
    void storeHeldAtStartUpIsMergedOnceFree();
    void pastedLineBreakReachesNeitherLoadNorHistory();
    void longTextsStayWhole();
    void userAgentStaysUntilReplaced();
    void loadErrorShowsTheMessage();
    void formsPageListsFormsAndFields();
    void collapseAndExpandRebuildFromTheSameRecords();
    void everySwitchRunsTheAnalysisAgain();
    void switchShowsOnlyThatPagesControls_data();
    void switchShowsOnlyThatPagesControls();
    void linksPageAndCopy();
    void imagesPage();
    void htmlPageIsReplacedOnEverySwitch();
    void htmlPageShowsALongLineWhole_data();
    void htmlPageShowsALongLineWhole();
    void copyrightLineOpensTheSite();

private:
    void openWindow();

    // Holds the store files and the generated page, and is deleted with its contents when the test
    // object goes.
    QTemporaryDir m_dir;
    QString m_prefsFile;
    std::unique_ptr<WindowFixture> m_fixture;
    // Points into m_fixture and owns nothing. It is set and cleared together with the fixture, so
    // it must not be kept across a call to openWindow().
    MainWindow* m_window = nullptr;
    std::unique_ptr<HttpServer> m_server;
    QString m_serverUrl;
};

void TestMainWindow::initTestCase()
{
    // Sends Qt's standard locations to separate test folders, so that a run leaves the user's own
    // files alone. It has to happen before the first window asks for such a location.
    QStandardPaths::setTestModeEnabled(true);
    m_server = std::make_unique<HttpServer>("<!DOCTYPE html><html><body>served</body></html>");
    m_serverUrl = QStringLiteral("http://127.0.0.1:%1/").arg(m_server->port());
}

void TestMainWindow::init()
{
    // Data rows of one test share the function's name and so the file, for example history.pref.
    // The file is therefore removed before each row, or a row would start with the history the row
    // before it left behind.
    m_prefsFile = m_dir.filePath(QStringLiteral("%1.pref").arg(QTest::currentTestFunction()));
    QFile::remove(m_prefsFile);
}

void TestMainWindow::cleanup()
{
    // Closes the window after each row, so the next init() does not remove a store that is still
    // in use.
    m_fixture.reset();
    m_window = nullptr;
}

void TestMainWindow::openWindow()
{
    // The old window must be gone before the new one is built. The assignment alone would build
    // the new fixture first, and for a moment two windows would share one store file.
    m_fixture.reset();
    m_fixture = std::make_unique<WindowFixture>(m_prefsFile);
    m_window = &m_fixture->window();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// Every control of the control table at the designed size and with the window 100 wider and 100
// higher, where the edges it keeps put it.
void TestMainWindow::anchoring_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QRect>("grown");
    // Kept to both edges of a direction it stretches by the growth; kept to the far edge only, it
    // moves by it; kept to the near edge only, it stays.
    const auto grownAlong = [](AnchorLayout::Anchors anchors, AnchorLayout::Edge nearEdge,
                               AnchorLayout::Edge farEdge) {
        // Gives how far the control moves and how much it stretches along one direction. Kept to
        // both edges: {0, 100}. Kept to the far edge alone: {100, 0}. Kept to the near edge alone,
        // or to neither: {0, 0}.
        return std::pair{anchors.testFlag(farEdge) && !anchors.testFlag(nearEdge) ? 100 : 0,
                         anchors.testFlag(farEdge) && anchors.testFlag(nearEdge) ? 100 : 0};
    };
    // The rows come from the program's own table, so a control added there is tested without a
    // change here, provided that the table's name for it is also its object name.
    for (const ControlPlace& place : controlPlaces()) {
        const auto [moveX, growX] =
            grownAlong(place.anchors, AnchorLayout::Left, AnchorLayout::Right);
        const auto [moveY, growY] =
            grownAlong(place.anchors, AnchorLayout::Top, AnchorLayout::Bottom);
        // A control at (10, 20), 50 wide and 30 high, kept to the right, top and bottom edges,
        // gives moveX 100 and growY 100. It ends up at (110, 20), still 50 wide and now 130 high.
        QTest::newRow(place.name)
            << QString::fromLatin1(place.name) << place.page << place.designed
            << place.designed.translated(moveX, moveY).adjusted(0, 0, growX, growY);
    }
}

void TestMainWindow::anchoring()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    QFETCH(QRect, designed);
    QFETCH(QRect, grown);

    openWindow();
    QWidget* content = m_window->centralWidget();
    auto* control = m_window->findChild<QWidget*>(name);
    QVERIFY(control);
    // A page below 0 marks a control that lies on no tab, so no switch is needed for it. The
    // others must have their tab in front, or the check that they are visible fails.
    if (page >= 0)
        m_window->Tabs()->setCurrentIndex(page);
    // Controls lie at different depths of nested widgets. Mapping each to the central widget gives
    // positions that can be compared with the table, whatever its parent is.
    const auto rectInContent = [&] {
        return QRect(control->mapTo(content, QPoint()), control->size());
    };

    // The window system may apply sizes late, so the content's size is waited for first. Only then
    // do the control's own numbers mean anything.
    WAIT_COMPARE(content->size(), MainWindow::DesignedSize);
    WAIT_COMPARE(rectInContent(), designed);
    QVERIFY(control->isVisible());

    // The frame and other parts around the content keep their size, so growing the window by 100
    // each way grows the content by the same amount.
    m_window->resize(m_window->size() + QSize(100, 100));
    WAIT_COMPARE(content->size(), MainWindow::DesignedSize + QSize(100, 100));
    WAIT_COMPARE(rectInContent(), grown);
}

void TestMainWindow::shrinksToTinyWithoutWarnings()
{
    openWindow();
    // Set after the window has opened, so it covers what the shrinking and the tab changes cause.
    // From here on any warning, whatever its text, fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_window->resize(64, 64);
    Waits::pause(200);
    // A tab's layout is worked out when it is shown, so each one has to come to the front while
    // the window is tiny for its warnings to appear.
    for (int page = 0; page < m_window->Tabs()->count(); ++page) {
        m_window->Tabs()->setCurrentIndex(page);
        Waits::pause(50);
    }
    // Confirms that the window really became this small. A minimum size set by some control would
    // have stopped it earlier, and the loop would have tested nothing tiny.
    QCOMPARE(m_window->size(), QSize(64, 64));
}

void TestMainWindow::initialState()
{
    openWindow();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Quilmar"));
    QCOMPARE(m_window->Tabs()->count(), 7);
    // In a tab's text a double ampersand stands for a single visible one, while a single one would
    // mark a shortcut key. tabText() returns the text as it was set.
    QCOMPARE(m_window->Tabs()->tabText(1), QStringLiteral("Forms && Fields"));
    QCOMPARE(m_window->Tabs()->currentIndex(), int(MainWindow::WebsitePage));
    QCOMPARE(m_window->page<WebsiteTab>().LoadButton()->text(), QStringLiteral("Load"));
    QCOMPARE(m_window->page<WebsiteTab>().ProgressBar1()->value(), 0);
    QCOMPARE(m_window->page<WebsiteTab>().ProgressBar1()->maximum(), 100);
    QCOMPARE(m_window->page<WebsiteTab>().PopupURL()->count(),
             0); // an empty store gives no row at all
    QVERIFY(m_window->InitDone());
    QVERIFY(m_window->page<FormsTab>().forms().empty());
    // isHidden() tells whether the control itself was hidden. isVisible() would be false for
    // anything on a tab at the back, and so would prove nothing here.
    for (QWidget* hidden : QList<QWidget*>{
             m_window->page<FormsTab>().info(), m_window->page<FormsTab>().List(),
             m_window->page<FormsTab>().codeSet(), m_window->page<FormsTab>().codeGet(),
             m_window->page<LinksTab>().LinkList(), m_window->page<ImagesTab>().ImageList()})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QCOMPARE(m_window->page<FormsTab>().List()->headerItem()->text(0), QStringLiteral("Form Name"));
    QCOMPARE(m_window->page<ImagesTab>().ImageList()->headerItem()->text(3),
             QStringLiteral("Size"));
    QCOMPARE(m_window->page<HtmlTab>().HTMLText()->font().pointSize(), 12);
    QVERIFY(m_window->findChild<WebView*>(QStringLiteral("web")));
}

// {srv} stands for the loopback server's address, so that loads succeed without the network.
void TestMainWindow::history_data()
{
    // "stored" is the text in the store before the window opens, "typed" the addresses loaded one
    // after another, "rows" the list expected afterwards and "selected" its current row.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selected");

    QTest::newRow("new address gets http:// and goes on top")
        << "http://old.test/" << QStringList{"127.0.0.1:{port}/a"}
        << QStringList{"{srv}a", "http://old.test/"} << 0;
    QTest::newRow("same address apart from case is selected, not added")
        << "{srv}one\n{srv}Two" << QStringList{"{SRV}TWO"} << QStringList{"{srv}one", "{srv}Two"}
        << 1;
    // Ten rows are stored, numbered 0 to 9. The new address goes on top and row 9 drops out, which
    // leaves 1 + 9 = 10.
    QTest::newRow("the eleventh address drops the last row")
        << historyRows(0, 9).join('\n') << QStringList{"{srv}new"}
        << (QStringList{"{srv}new"} + historyRows(0, 8)) << 0;
    // Twelve rows are stored, numbered 0 to 11. Again it is row 9 that goes and not the last one,
    // so the list has 1 + 9 + 2 = 12 rows: the new one, 0 to 8, then 10 and 11.
    QTest::newRow("a longer stored history keeps its length")
        << historyRows(0, 11).join("\r\n") << QStringList{"{srv}new"}
        << (QStringList{"{srv}new"} + historyRows(0, 8) + historyRows(10, 11)) << 0;
    QTest::newRow("an empty field loads http://")
        << "" << QStringList{""} << QStringList{"http://"} << 0;
    // CR LF has to count as one break. Taken as two, it would put an empty row between b.test and
    // c.test. Nothing is typed here, so the store must also keep its text with the mixed breaks.
    QTest::newRow("CR, LF and CR LF all separate stored rows")
        << "http://a.test/\rhttp://b.test/\r\nhttp://c.test/\nhttp://d.test/" << QStringList{}
        << QStringList{"http://a.test/", "http://b.test/", "http://c.test/", "http://d.test/"} << 0;
}

void TestMainWindow::history()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, rows);
    QFETCH(int, selected);
    const QString port = QString::number(m_server->port());
    // Takes its text by value, because replace() works in place and the row's own data must stay
    // as it is.
    const auto expand = [&](QString text) {
        return text.replace(QStringLiteral("{srv}"), m_serverUrl)
            .replace(QStringLiteral("{SRV}"), m_serverUrl.toUpper())
            .replace(QStringLiteral("{port}"), port);
    };
    for (QString& row : rows)
        row = expand(row);

    // The store is filled before the window is opened, since the window reads its history while it
    // opens.
    PrefsOpenAt(m_prefsFile);
    // Without stored text the value is not written at all, so the window also meets a store that
    // has no such entry.
    if (!stored.isEmpty())
        PrefsSetValue(QStringLiteral("URLs"), expand(stored));
    openWindow();
    // Taken before anything is typed. Comparing it with the rows at the end tells whether the
    // store should have been written.
    const QStringList before = popupRows(*m_window);
    for (const QString& text : typed) {
        m_fixture->typeAndLoad(expand(text));
        QCOMPARE(m_window->page<WebsiteTab>().iURL()->text(),
                 expand(text)); // the field keeps what was typed
    }
    QCOMPARE(popupRows(*m_window), rows);
    QCOMPARE(m_window->page<WebsiteTab>().PopupURL()->currentIndex(), selected);
    // The store holds the rows, joined by line feeds, whenever a row was added.
    const QString storedNow = PrefsGetValue(QStringLiteral("URLs")).value_or(QString());
    // When no row was added the store must keep the very text it had, not a version joined anew.
    // Rows stored with CR breaks would show the difference.
    if (rows != before)
        QCOMPARE(storedNow, rows.join('\n'));
    else
        QCOMPARE(storedNow, expand(stored));
    QVERIFY(m_window->InitDone());
}

void TestMainWindow::choosingAHistoryRowLoadsIt()
{
    PrefsOpenAt(m_prefsFile);
    const QString page = fixtureUrl(QStringLiteral("basic.html")).toString();
    const QString stored = page + QLatin1Char('\n') + m_serverUrl + QStringLiteral("chosen");
    PrefsSetValue(QStringLiteral("URLs"), stored);
    openWindow();
    QCOMPARE(m_window->page<WebsiteTab>().PopupURL()->currentIndex(), 0);
    QCOMPARE(m_window->page<WebsiteTab>().iURL()->text(),
             QString()); // nothing loads when the window opens

    // The top row, selected since the start, loads when chosen, once.
    QSignalSpy begun(m_window->web(), &WebView::DocumentBegin);
    // Together with the spy above it this proves that the row is loaded once: one document begun,
    // and its end reported for the right address.
    QSignalSpy complete(m_window->web(), &WebView::DocumentComplete);
    chooseRow(m_window->page<WebsiteTab>().PopupURL(), 0);
    QVERIFY(complete.wait(20000));
    QCOMPARE(complete.first().first().toString(), page);
    QCOMPARE(begun.size(), 1);
    QCOMPARE(m_window->page<WebsiteTab>().ProgressBar1()->value(), 100);

    // The text in the settings field must not take effect here. Choosing a row from the history
    // loads it with the user agent used so far, which the server's record of the request confirms
    // below.
    m_window->page<SettingsTab>().UserAgent()->setText(QStringLiteral("NotApplied/1.0"));
    // Spies keep adding to what they hold, so they are emptied before the second choice. Otherwise
    // the count and the first entry would still be those of the first load.
    begun.clear();
    complete.clear();
    chooseRow(m_window->page<WebsiteTab>().PopupURL(), 1);
    QVERIFY(complete.wait(20000));
    QCOMPARE(complete.first().first().toString(), m_serverUrl + QStringLiteral("chosen"));
    QCOMPARE(begun.size(), 1);
    QCOMPARE(m_window->page<WebsiteTab>().iURL()->text(), m_serverUrl + QStringLiteral("chosen"));
    QCOMPARE_NE(m_server->lastHeader("User-Agent"), QByteArray("NotApplied/1.0"));
    // Choosing the second row leaves it second: the list is not put in order of use, and the store
    // is as it was.
    QCOMPARE(popupRows(*m_window), stored.split('\n'));
    QCOMPARE(PrefsGetValue(QStringLiteral("URLs")), stored);

    // A selection made by code loads nothing.
    begun.clear();
    m_window->page<WebsiteTab>().PopupURL()->setCurrentIndex(0);
    // There is no signal for a load that does not happen, so the test gives a wrong one some time
    // to begin and then counts.
    Waits::pause(300);
    QCOMPARE(begun.size(), 0);
}

// A load the user starts keeps the typed text; every navigation after it puts the address of the
// page shown into the field, another site's too, without touching the history; text the user is
// typing stays.
void TestMainWindow::addressFieldFollowsThePageShown()
{
    // Another port makes this a different origin from m_server, which is what the page sees as
    // another site.
    HttpServer otherSite("<!DOCTYPE html><html><body>other site</body></html>");
    const auto linkTo = [](const QString& target) {
        return (u"<!DOCTYPE html><html><body><a id=go href='%1'>go</a></body></html>"_s.arg(target))
            .toUtf8();
    };
    // The two pages form a chain: /start links to /next, and /next links to /elsewhere on the
    // other server. Each has a link with the id "go", so follow() can use one selector for both.
    m_server->addPage("/start", linkTo(m_serverUrl + u"next"_s));
    m_server->addPage("/next", linkTo(otherSite.url(u"/elsewhere"_s)));
    openWindow();
    WebView& web = *m_window->web();
    QSignalSpy complete(&web, &WebView::DocumentComplete);
    // Clicks the page's link to `to` until the page shown is there: a click before the page's
    // first frame goes nowhere, and one given twice only loads the same page again. The page
    // shown tells, not a load's start, which may be that of a click given twice before.
    const auto follow = [&](const QString& to) {
        // Each round first looks whether the page is already there, then clicks and waits up to a
        // second for a load to begin and another for the address to change. What the spy reports
        // is ignored on purpose: a missed click just leads to another round.
        return Waits::waitUntil([&] {
            if (web.page()->url() == QUrl(to))
                return true;
            QSignalSpy begun(&web, &WebView::DocumentBegin);
            if (clickElement(web, u"#go"_s))
                (void)begun.wait(1000);
            return Waits::waitUntil([&] { return web.page()->url() == QUrl(to); }, 1000);
        });
    };
    // Without its scheme the typed text differs from the address loaded. The field would therefore
    // show it if the load had replaced what was typed.
    const QString typed = m_serverUrl.mid(QStringLiteral("http://").size()) + u"start"_s;
    m_fixture->typeAndLoad(typed);
    QVERIFY(complete.wait(20000));
    QCOMPARE(m_window->page<WebsiteTab>().iURL()->text(), typed);

    QVERIFY(follow(m_serverUrl + u"next"_s)); // a link on the same site
    QCOMPARE(m_window->page<WebsiteTab>().iURL()->text(), m_serverUrl + u"next"_s);
    QVERIFY(follow(otherSite.url(u"/elsewhere"_s))); // a link to another site
    QCOMPARE(m_window->page<WebsiteTab>().iURL()->text(), otherSite.url(u"/elsewhere"_s));
    // Going back is also a navigation after the first one, so the field must follow it to /next.
    web.page()->triggerAction(QWebEnginePage::Back); // may come from the page cache
    WAIT_COMPARE_WITH_TIMEOUT(m_window->page<WebsiteTab>().iURL()->text(), m_serverUrl + u"next"_s,
                              20000);
    // The page's own script; the field changes as the new page commits.
    web.page()->runJavaScript(u"location.href = '%1'"_s.arg(otherSite.url(u"/scripted"_s)));
    WAIT_COMPARE_WITH_TIMEOUT(m_window->page<WebsiteTab>().iURL()->text(),
                              otherSite.url(u"/scripted"_s), 20000);
    QCOMPARE(popupRows(*m_window), QStringList{m_serverUrl + u"start"_s});

    m_window->activateWindow();
    // A field can only have the keyboard focus while its window is active, and the focus is what
    // marks the text as being typed.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_window->page<WebsiteTab>().iURL()->setFocus();
    WAIT_VERIFY(m_window->page<WebsiteTab>().iURL()->hasFocus());
    // The keys go after the address already in the field, so the expected text at the end is that
    // address followed by "more".
    QTest::keyClicks(m_window->page<WebsiteTab>().iURL(), u"more"_s);
    web.page()->runJavaScript(u"location.href = '%1'"_s.arg(m_serverUrl + u"again"_s));
    // Waits for the page and not for the field, because the field is the thing that must not
    // change.
    WAIT_COMPARE_WITH_TIMEOUT(web.page()->url(), QUrl(m_serverUrl + u"again"_s), 20000);
    QCOMPARE(m_window->page<WebsiteTab>().iURL()->text(),
             otherSite.url(u"/scripted"_s) + u"more"_s);
}

// Another process holds the store while the window opens: its rows are read once it lets go,
// merged under the addresses of this run, and saving resumes; nothing is written over rows that
// were not read.
void TestMainWindow::storeHeldAtStartUpIsMergedOnceFree()
{
    // Written and closed before the window exists, so that a second connection can take the lock
    // on a store that already has rows.
    PrefsOpenAt(m_prefsFile);
    PrefsSetValue(QStringLiteral("URLs"), QStringLiteral("http://a.test/\nhttp://b.test/"));
    PrefsClose();
    const DatabaseHandle other = openDatabase(m_prefsFile, SQLITE_OPEN_READWRITE);
    QVERIFY(other);
    // Takes the lock at once and keeps it until the COMMIT further down, without changing any
    // data. This stands in for the other process.
    QCOMPARE(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    openWindow();
    // The list is empty although the store has two rows: they could not be read yet.
    QCOMPARE(m_window->page<WebsiteTab>().PopupURL()->count(), 0);
    m_fixture->typeAndLoad(m_serverUrl + QStringLiteral("during"));
    m_fixture->typeAndLoad(QStringLiteral("http://B.test/"));
    QCOMPARE(popupRows(*m_window), (QStringList{"http://B.test/", m_serverUrl + "during"}));
    // Ends the transaction and frees the store. Nothing here tells the window about it; the wait
    // below gives it time to notice by itself.
    QCOMPARE(sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);

    // Of the two spellings the stored one stays, in its stored place, and the one typed in this
    // run goes. The address "during" is in no stored row, so it comes first: three rows in all,
    // not four.
    const QStringList merged{m_serverUrl + "during", "http://a.test/", "http://b.test/"};
    WAIT_COMPARE(popupRows(*m_window), merged);
    // The address loaded last was B.test, so the selection follows it to its stored twin, which is
    // now the third row.
    QCOMPARE(m_window->page<WebsiteTab>().PopupURL()->currentIndex(), 2);
    QCOMPARE(PrefsGetValue(QStringLiteral("URLs")), merged.join('\n'));

    // Shows that saving works again after the merge: the new window reads this address on top of
    // the three merged rows.
    m_fixture->typeAndLoad(m_serverUrl + QStringLiteral("after"));
    openWindow();
    QCOMPARE(popupRows(*m_window), QStringList{m_serverUrl + "after"} + merged);
}

void TestMainWindow::historySurvivesARestart()
{
    openWindow();
    m_fixture->typeAndLoad(m_serverUrl + QStringLiteral("first"));
    m_fixture->typeAndLoad(m_serverUrl + QStringLiteral("second"));
    openWindow(); // a new window over the same file
    QCOMPARE(popupRows(*m_window), (QStringList{m_serverUrl + QStringLiteral("second"),
                                                m_serverUrl + QStringLiteral("first")}));
    // The address field is not kept over a restart, only the history is.
    QCOMPARE(m_window->page<WebsiteTab>().iURL()->text(), QString());
}

// A break in a pasted address would be loaded as %0A and, stored, split the row in two.
void TestMainWindow::pastedLineBreakReachesNeitherLoadNorHistory()
{
    openWindow();
    QSignalSpy complete(m_window->web(), &WebView::DocumentComplete);
    m_fixture->typeAndLoad(m_serverUrl.mid(7) + QStringLiteral("page?a\nb\t"));
    QVERIFY(complete.wait(20000));
    QCOMPARE(complete.first().first().toString(), m_serverUrl + QStringLiteral("page?ab"));
    // A new window reads the rows back from the store, which would show two rows if the break had
    // been stored.
    openWindow();
    QCOMPARE(popupRows(*m_window), QStringList{m_serverUrl + QStringLiteral("page?ab")});
}

// Past Qt's default limit of 32,767 characters: every text field keeps the whole text, and a long
// address is loaded and stored whole.
void TestMainWindow::longTextsStayWhole()
{
    openWindow();
    const QString text(40000, u'w');
    // Each of these fields has its own length limit, and Qt cuts longer text without a word.
    // Comparing the lengths is enough to notice a field whose limit was not raised.
    for (QLineEdit* field :
         {m_window->page<WebsiteTab>().iURL(), m_window->page<FormsTab>().codeSet(),
          m_window->page<FormsTab>().codeGet(), m_window->page<SettingsTab>().UserAgent()}) {
        field->setText(text);
        QCOMPARE(field->text().size(), text.size());
    }

    // 100,000 characters after the question mark, again beyond the default limit. This time the
    // whole way is tested, from the field through the engine to the list and the store.
    const QString address = m_serverUrl + QStringLiteral("long?") + QString(100000, u'a');
    QSignalSpy complete(m_window->web(), &WebView::DocumentComplete);
    m_fixture->typeAndLoad(address);
    QVERIFY(complete.wait(20000));
    QCOMPARE(complete.first().first().toString().size(), address.size());
    QCOMPARE(popupRows(*m_window), QStringList{address});
    QCOMPARE(PrefsGetValue(QStringLiteral("URLs")), address);
}

void TestMainWindow::userAgentStaysUntilReplaced()
{
    openWindow();
    // Typing into the field does nothing by itself. The override is put to use by the load that
    // follows, and the header the server received shows it.
    m_window->page<SettingsTab>().UserAgent()->setText(QStringLiteral("Override/2.0"));
    QVERIFY(m_fixture->loadFixture("basic.html"));
    QSignalSpy complete(m_window->web(), &WebView::DocumentComplete);
    m_fixture->typeAndLoad(m_serverUrl + QStringLiteral("agent"));
    QVERIFY(complete.wait(20000));
    QCOMPARE(m_server->lastHeader("User-Agent"), QByteArray("Override/2.0"));

    m_window->page<SettingsTab>()
        .UserAgent()
        ->clear(); // an empty field keeps the override of this run
    // The spy still holds the first load. It is emptied so that it records the second one alone.
    complete.clear();
    m_fixture->typeAndLoad(m_serverUrl + QStringLiteral("agent2"));
    QVERIFY(complete.wait(20000));
    QCOMPARE(m_server->lastHeader("User-Agent"), QByteArray("Override/2.0"));
}

void TestMainWindow::loadErrorShowsTheMessage()
{
    // A loopback port that nothing listens on, so the connection is refused at once and without
    // the network.
    const quint16 closedPort = closedLoopbackPort();
    openWindow();
    QVERIFY(m_fixture->loadFixture("basic.html"));
    m_fixture->typeAndLoad(QStringLiteral("127.0.0.1:%1").arg(closedPort));
    WAIT_COMPARE_WITH_TIMEOUT(m_fixture->loadErrors.size(), 1, 20000);
    // Compares the start of the message and not all of it, so whatever follows the first sentence
    // is free to vary.
    QVERIFY2(m_fixture->loadErrors.first().startsWith(
                 QStringLiteral("The server refused the connection.")),
             qPrintable(m_fixture->loadErrors.first()));
    // The address enters the history although its load failed, and it is the new top row.
    QCOMPARE(popupRows(*m_window).first(), QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
}

void TestMainWindow::formsPageListsFormsAndFields()
{
    openWindow();
    QVERIFY(m_fixture->loadFixture("five-forms.html"));
    m_window->Tabs()->setCurrentIndex(MainWindow::FormsPage);

    QTreeWidget* list = m_window->page<FormsTab>().List();
    const FormList& forms = m_window->page<FormsTab>().forms();
    QCOMPARE(forms.size(), size_t{5});
    QCOMPARE(list->topLevelItemCount(), 5);
    // The number of fields in each form of the fixture page, in page order. The second form has
    // 13, so its last field is at position 12, which takes two digits.
    const QList<int> fieldCounts{2, 13, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        QVERIFY(row->isExpanded());
        QCOMPARE(row->text(0), forms[i]->name);
        QCOMPARE(row->text(1), QString::number(i));
        QCOMPARE(row->text(2), QString());
        QCOMPARE(FormRows::formTag(row, 0), forms[i]); // the very record, not a copy
        QCOMPARE(FormRows::formTag(row, 1), forms[i]);
        QCOMPARE(row->childCount(), fieldCounts[i]);
    }
    // The field at position 3 of form 1.
    QTreeWidgetItem* notes = list->topLevelItem(1)->child(3);
    QCOMPARE(notes->text(0), QStringLiteral("notes"));
    QCOMPARE(notes->text(1), QStringLiteral("3"));
    QCOMPARE(notes->text(2), QStringLiteral("textarea"));
    QCOMPARE(FormRows::fieldTag(notes, 0), forms[1]->inputs[3]);
    // The second column of a field's row leads to the form that owns it, while the first column
    // leads to the field. Code that starts from a row can therefore reach both records.
    QCOMPARE(FormRows::formTag(notes, 1), forms[1]);
    QCOMPARE(list->topLevelItem(1)->child(12)->text(1), QStringLiteral("12"));

    for (QWidget* shown : QList<QWidget*>{
             m_window->page<FormsTab>().List(), m_window->page<FormsTab>().info(),
             m_window->page<FormsTab>().codeSet(), m_window->page<FormsTab>().codeGet()})
        QVERIFY(shown->isVisible());
    // The web view is a control that the switch hides itself, so it must be gone while the forms
    // are shown.
    QVERIFY(m_window->web()->isHidden());

    // A page without forms empties the list.
    m_window->Tabs()->setCurrentIndex(MainWindow::WebsitePage);
    // The fixture is loaded from the website page, as a user would do it. The list is filled anew
    // at the switch after it, not by the load.
    QVERIFY(m_fixture->loadFixture("no-forms.html"));
    m_window->Tabs()->setCurrentIndex(MainWindow::FormsPage);
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(m_window->page<FormsTab>().forms().empty());
    QVERIFY(m_fixture->loadErrors.isEmpty());
}

void TestMainWindow::collapseAndExpandRebuildFromTheSameRecords()
{
    openWindow();
    QVERIFY(m_fixture->loadFixture("edge-forms.html"));
    m_window->Tabs()->setCurrentIndex(MainWindow::FormsPage);
    QTreeWidgetItem* empty = m_window->page<FormsTab>().List()->topLevelItem(0);
    QTreeWidgetItem* tricky = m_window->page<FormsTab>().List()->topLevelItem(1);
    QCOMPARE(empty->childCount(), 0);
    // The form has no fields, and Qt would draw no arrow for a row without children. The policy
    // keeps the arrow, so an empty form still looks like a form that can be opened.
    QCOMPARE(empty->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    // Collects the shared pointers themselves. Comparing two such lists compares addresses, so
    // equal copies of the records would not pass.
    const auto tags = [](QTreeWidgetItem* row) {
        QList<std::shared_ptr<myInput>> fields;
        for (int i = 0; i < row->childCount(); ++i)
            fields.append(FormRows::fieldTag(row->child(i), 0));
        return fields;
    };
    const auto before = tags(tricky);
    QCOMPARE(before.size(), 3);
    tricky->setExpanded(false);
    // Closing a form removes its field rows, and opening it makes new ones. Pointers to the old
    // rows are invalid afterwards, which is why the test compares records and asks for the rows
    // again.
    QCOMPARE(tricky->childCount(), 0);
    tricky->setExpanded(true);
    QCOMPARE(tags(tricky), before);
    QCOMPARE(FormRows::formTag(tricky->child(2), 1), m_window->page<FormsTab>().forms()[1]);
}

void TestMainWindow::everySwitchRunsTheAnalysisAgain()
{
    openWindow();
    QVERIFY(m_fixture->loadFixture("five-forms.html"));
    m_window->Tabs()->setCurrentIndex(MainWindow::FormsPage);
    // A weak pointer, so the test itself does not keep the record alive. A shared one would make
    // the check that the old record is gone fail.
    std::weak_ptr<myForm> first = m_window->page<FormsTab>().forms().at(0);
    // Any other page will do. Selecting the forms page while it is already in front would be no
    // change and would not start the analysis.
    m_window->Tabs()->setCurrentIndex(MainWindow::LinksPage);
    m_window->Tabs()->setCurrentIndex(MainWindow::FormsPage);
    QCOMPARE(m_window->page<FormsTab>().forms().size(), size_t{5});
    QVERIFY(m_window->page<FormsTab>().forms()[0] != first.lock());
    QVERIFY(first.expired()); // the old records went with the old rows

    // Loading another page changes nothing until the next switch.
    m_window->Tabs()->setCurrentIndex(MainWindow::WebsitePage);
    QVERIFY(m_fixture->loadFixture("twelve-forms.html"));
    // The list still shows the five forms of the page before, since it is filled at the switch to
    // the forms page and at no other time here.
    QCOMPARE(m_window->page<FormsTab>().List()->topLevelItemCount(), 5);
    m_window->Tabs()->setCurrentIndex(MainWindow::FormsPage);
    QCOMPARE(m_window->page<FormsTab>().List()->topLevelItemCount(), 12);
    QCOMPARE(m_window->page<FormsTab>().List()->topLevelItem(11)->text(1), QStringLiteral("11"));
}

void TestMainWindow::switchShowsOnlyThatPagesControls_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("Website") << int(MainWindow::WebsitePage) << "Website"
                             << QStringList{"LoadButton", "web", "iURL"};
    QTest::newRow("Forms & Fields") << int(MainWindow::FormsPage) << "Forms && Fields"
                                    << QStringList{"List", "info", "codeGet", "codeSet"};
    QTest::newRow("Links") << int(MainWindow::LinksPage) << "Links" << QStringList{"LinkList"};
    QTest::newRow("Images") << int(MainWindow::ImagesPage) << "Images" << QStringList{"ImageList"};
    QTest::newRow("HTML") << int(MainWindow::HtmlPage) << "HTML" << QStringList{"HTMLText"};
    // Settings and Script have no controls of their own in the switched set, so on these pages all
    // ten must be hidden.
    QTest::newRow("Settings") << int(MainWindow::SettingsPage) << "Settings" << QStringList{};
    QTest::newRow("Script") << int(MainWindow::ScriptPage) << "Script" << QStringList{};
}

// The controls that the switch shows and hides itself; the panel alone handles all others.
void TestMainWindow::switchShowsOnlyThatPagesControls()
{
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(QStringList, shown);
    openWindow();
    QCOMPARE(m_window->Tabs()->tabText(page), caption);

    // Come from a page that shows controls of its own, so that both directions are seen.
    m_window->Tabs()->setCurrentIndex(page == MainWindow::FormsPage ? MainWindow::HtmlPage
                                                                    : MainWindow::FormsPage);
    // This switch is the one tested. The one before it made another page's controls visible, so
    // those have to be hidden now as well as this page's being shown.
    m_window->Tabs()->setCurrentIndex(page);
    const QStringList switched{"LoadButton", "web",     "iURL",     "List",     "info",
                               "codeGet",    "codeSet", "HTMLText", "LinkList", "ImageList"};
    for (const QString& name : switched) {
        auto* control = m_window->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        const bool visible = !control->isHidden();
        // One comparison covers both directions: a control that should show but does not, and one
        // that is left over from another page.
        QVERIFY2(visible == shown.contains(name),
                 qPrintable(name + (visible ? QStringLiteral(" is shown")
                                            : QStringLiteral(" is hidden"))));
    }
    // These are left to the tab panel. They are never hidden themselves, even while their tab is
    // at the back and the user cannot see them.
    for (auto* always : QList<QWidget*>{
             m_window->page<WebsiteTab>().PopupURL(), m_window->page<WebsiteTab>().ProgressBar1(),
             m_window->page<FormsTab>().Label1(), m_window->page<SettingsTab>().UserAgent()})
        QVERIFY2(!always->isHidden(), qPrintable(always->objectName()));
}

void TestMainWindow::linksPageAndCopy()
{
    openWindow();
    QVERIFY(m_fixture->loadFixture("links-images.html"));
    m_window->Tabs()->setCurrentIndex(MainWindow::LinksPage);
    QTreeWidget* links = m_window->page<LinksTab>().LinkList();
    QVERIFY(links->isVisible());
    QCOMPARE(links->topLevelItemCount(), 3);
    // The second address is relative in the page's source or at least resolved by the page's own
    // place, so the full file address is expected. The mailto address is listed like any other
    // link.
    const QStringList expected{
        QStringLiteral("https://example.test/first"),
        fixtureUrl(QStringLiteral("second.html")).toString(),
        QStringLiteral("mailto:someone@example.test"),
    };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(links->topLevelItem(i)->text(0), QString::number(i));
        QCOMPARE(links->topLevelItem(i)->text(1), expected[i]);
    }

    QMenu noSelection;
    // With no row selected there is nothing to copy: the call returns false and leaves the menu
    // empty.
    QVERIFY(!m_window->page<LinksTab>().constructContextualMenu(&noSelection, 0, 0));
    QVERIFY(noSelection.isEmpty());

    links->setCurrentItem(links->topLevelItem(1));
    QMenu menu;
    m_window->page<LinksTab>().constructContextualMenu(&menu, 0, 0);
    QCOMPARE(menu.actions().size(), 1);
    QAction* copy = menu.actions().first();
    QCOMPARE(copy->text(), QStringLiteral("Copy"));
    // Emptied first, so that text left over from before cannot make the comparison pass.
    QGuiApplication::clipboard()->clear();
    QVERIFY(m_window->page<LinksTab>().contextualMenuAction(copy));
    QCOMPARE(QGuiApplication::clipboard()->text(), expected[1]);

    QAction other(QStringLiteral("Other"));
    // An entry that the page does not know is refused with false, which leaves it to others to
    // handle.
    other.setData(QStringLiteral("Other"));
    QVERIFY(!m_window->page<LinksTab>().contextualMenuAction(&other));

    // A page without links leaves the list empty.
    m_window->Tabs()->setCurrentIndex(MainWindow::WebsitePage);
    QVERIFY(m_fixture->loadFixture("basic.html"));
    m_window->Tabs()->setCurrentIndex(MainWindow::LinksPage);
    QCOMPARE(links->topLevelItemCount(), 0);
}

void TestMainWindow::imagesPage()
{
    openWindow();
    QVERIFY(m_fixture->loadFixture("links-images.html"));
    m_window->Tabs()->setCurrentIndex(MainWindow::ImagesPage);
    QTreeWidget* images = m_window->page<ImagesTab>().ImageList();
    QVERIFY(images->isVisible());
    QCOMPARE(images->topLevelItemCount(), 2);
    // The four cells of a row are position, address, text and size. Joining them in one list makes
    // a failure name the row's first wrong cell.
    const auto row = [&](int i) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells.append(images->topLevelItem(i)->text(column));
        return cells;
    };
    // Both rows name the same file but differ in size, so the size shown belongs to the image as
    // it stands in the page and cannot come from the file alone.
    QCOMPARE(row(0), (QStringList{"0", fixtureUrl(QStringLiteral("banner.png")).toString(),
                                  "Banner", "300 x 40"}));
    QCOMPARE(row(1), (QStringList{"1", fixtureUrl(QStringLiteral("banner.png")).toString(), "",
                                  "120 x 80"}));
}

void TestMainWindow::htmlPageIsReplacedOnEverySwitch()
{
    openWindow();
    QVERIFY(m_fixture->loadFixture("basic.html"));
    m_window->Tabs()->setCurrentIndex(MainWindow::HtmlPage);
    QPlainTextEdit* html = m_window->page<HtmlTab>().HTMLText();
    QVERIFY(html->isVisible());
    const QString source = html->toPlainText();
    QVERIFY2(source.contains(QStringLiteral("quilmar-basic-marker")), qPrintable(source));

    // The same source again is not set again, so the reader keeps the place.
    QVERIFY(html->find(QStringLiteral("quilmar-basic-marker")));
    // Setting the text again would put the cursor back to the start, so an unchanged position
    // after the round trip shows that the text was left alone.
    const int place = html->textCursor().position();
    m_window->Tabs()->setCurrentIndex(MainWindow::SettingsPage);
    m_window->Tabs()->setCurrentIndex(MainWindow::HtmlPage);
    QCOMPARE(html->textCursor().position(), place);

    // A changed text no longer equals the page's source, so the next switch does set it, and the
    // edit is lost.
    html->setPlainText(QStringLiteral("edited by the user"));
    m_window->Tabs()->setCurrentIndex(MainWindow::SettingsPage);
    m_window->Tabs()->setCurrentIndex(MainWindow::HtmlPage);
    QCOMPARE(html->toPlainText(), source);
}

// Minified pages are one long line. The text area wraps it at its width, so its end is in sight
// without a horizontal scroll bar, and keeps it whole for copy, however long it is. (How fast it
// shows, and that the window answers meanwhile, is measured by bench/html_bench.)
void TestMainWindow::htmlPageShowsALongLineWhole_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("300,000 characters") << qsizetype(300000);
    // 5 << 20 is 5 x 1,048,576 = 5,242,880 characters.
    QTest::newRow("5 MiB") << qsizetype(5 << 20);
}

void TestMainWindow::htmlPageShowsALongLineWhole()
{
    QFETCH(qsizetype, length);
    QString data(length, u'a');
    // Repeats the letters a to j, so the character at index 23 is d. A piece lost or doubled in
    // the middle shifts the pattern, which a run of one letter would hide.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = QChar(char16_t(u'a' + i % 10));
    const QString middle = QStringLiteral("middle-marker");
    // Overwrites as many characters as the marker has, so the total length stays as asked. For
    // 300,000 characters it lands at index 151,000.
    data.replace(length / 2 + 1000, middle.size(), middle);
    const QString page = QStringLiteral("<!DOCTYPE html><html><body><script>var data=\"") + data +
                         QStringLiteral("\";</script><p>end-of-line-marker</p></body></html>");
    QFile file(m_dir.filePath(QStringLiteral("one-line.html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text is plain ASCII, so it has as many bytes as characters and the two sizes can be
    // compared.
    QCOMPARE(file.write(page.toUtf8()), qint64(page.size()));
    // Closing writes out what is still buffered. The engine reads the file from disk and would
    // otherwise get a page that is cut short.
    file.close();

    openWindow();
    QSignalSpy complete(m_window->web(), &WebView::DocumentComplete);
    m_fixture->typeAndLoad(QUrl::fromLocalFile(file.fileName()).toString());
    QVERIFY(complete.wait(20000));
    m_window->Tabs()->setCurrentIndex(MainWindow::HtmlPage);
    QPlainTextEdit* html = m_window->page<HtmlTab>().HTMLText();

    // The marker comes after the whole long line, so finding it shows that the text was not cut.
    // It also puts the cursor there for the check that this place can be scrolled into view.
    QVERIFY(html->find(QStringLiteral("end-of-line-marker")));
    html->ensureCursorVisible();
    QVERIFY(html->viewport()->rect().contains(html->cursorRect().center()));
    // The cursor is in sight with no sideways scrolling, which holds only if the line is wrapped.
    QCOMPARE(html->horizontalScrollBar()->value(), 0);

    // Asked from the view directly, to have something to compare with that did not pass through
    // the text area.
    const QString source = m_window->web()->HTMLTextQEV();
    QVERIFY(source.contains(data + QStringLiteral("\";</script><p>end-of-line-marker")));
    // Clears the clipboard on each call, so a copy that does nothing gives an empty text and not
    // the result of the call before.
    const auto copied = [html] {
        QGuiApplication::clipboard()->clear();
        html->selectAll();
        html->copy();
        return QGuiApplication::clipboard()->text();
    };
    // The expression is evaluated again on each try, so the copy is repeated until it matches or
    // time runs out.
    WAIT_COMPARE(copied(), source);

    // A part of it, from the middle of the line to past its end.
    html->moveCursor(QTextCursor::End);
    // The search runs backwards from the end, where moveCursor() has just put the cursor.
    QVERIFY(html->find(middle, QTextDocument::FindBackward));
    QTextCursor part = html->textCursor();
    // setPosition() drops the selection and moves both ends to the marker's start. The move after
    // it keeps that end in place, so the selection runs from the marker to the end of the text.
    part.setPosition(part.selectionStart());
    part.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    html->setTextCursor(part);
    html->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), source.mid(source.indexOf(middle)));
}

// Stands in for the browser. QDesktopServices calls the handler by its slot name, so the class
// needs Q_OBJECT and "open" has to be a slot that takes a QUrl.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

void TestMainWindow::copyrightLineOpensTheSite()
{
    openWindow();
    UrlCatcher catcher;
    // From here on https addresses go to the catcher, so the test starts no real browser and can
    // look at what was to be opened.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QLabel* label = m_window->StaticText1();
    QVERIFY(!label->text().isEmpty());

    // The event is sent straight to the label, so the outcome does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(label, &enter);
    QCOMPARE(label->cursor().shape(), Qt::OpenHandCursor);

    // Pressed on the label, released far outside it: the site still opens.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-300, 400));
    // Done before the checks, because a failing one returns at once. The catcher is a local object
    // and would then be destroyed while still registered as the handler.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Exactly one address for one press and release, so the two events do not each open the site.
    QCOMPARE(catcher.opened.size(), 1);
    QVERIFY(catcher.opened.first().isValid());
}

// The moc file included below serves both Q_OBJECT classes of this source file, the test and the
// catcher.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
