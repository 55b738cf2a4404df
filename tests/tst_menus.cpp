// The menu bar and its commands, and the offer to load a frame, in the real window.
#include "app/MenuBar1.h"
#include "engine/WebView.h"
#include "prefs/Prefs.h"
#include "support/HttpServer.h"
#include "support/PageLoad.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/FormsTab.h"
#include "window/HtmlTab.h"
#include "window/LinksTab.h"
#include "window/MainWindow.h"
#include "window/SettingsTab.h"
#include "window/WebsiteTab.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>

// Each test function builds its own WindowFixture, so no window state carries over from one test
// to the next; the clipboard belongs to the whole process, so tests that read it first clear it or
// fill it themselves. The slot ending in _data runs before its namesake and supplies its rows.
class TestMenus : public QObject
{
    Q_OBJECT
private slots:
    void menuBarLayout();
    void openFileCancelled();
    void openFileWhileAnotherPageIsCurrent();
    void editCommandsOnTextFields();
    void editCommandsOnThePage();
    void frameOfferShowsTheFrame();
    void frameOfferCopiesTheAddress();
    void frameOfferWaitsForTheWaitsEnd();
    void webPageGetsNoFileFrameOffered_data();
    void webPageGetsNoFileFrameOffered();
};

void TestMenus::menuBarLayout()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QCOMPARE(window.menuBar(), MenuBar1::instance());
    QCOMPARE(window.FileMenu()->title(), QStringLiteral("File"));
    QCOMPARE(window.EditMenu()->title(), QStringLiteral("Edit"));

    // One expected menu entry. The name serves twice: as the expected object name and, by its
    // prefix, to tell whether the entry is a separator.
    struct Item
    {
        QAction* action;
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    // The order of rows is the order expected in the menu, since the loop below compares by index.
    // An empty QKeySequence means the entry must have no shortcut.
    const QList<Item> file{
        {window.FileOpen(), "FileOpen", "Open File...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {window.FileOpenScript(), "FileOpenScript", "Open Script...", QKeySequence()},
        {window.FileSaveScript(), "FileSaveScript", "Save Script...",
         QKeySequence(Qt::CTRL | Qt::Key_S)},
        {window.FileRecord(), "FileRecord", "Record", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {window.FilePlayScript(), "FilePlayScript", "Play Script",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {window.FileQuit(), "FileQuit", "Beenden", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    // The two Untitled rows are the separators; they have empty captions and still carry object
    // names.
    const QList<Item> edit{
        {window.EditUndo(), "EditUndo", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {window.EditRedo(), "EditRedo", "Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {window.UntitledMenu1(), "UntitledMenu1", "", QKeySequence()},
        {window.EditCut(), "EditCut", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {window.EditCopy(), "EditCopy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {window.EditPaste(), "EditPaste", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {window.EditClear(), "EditClear", "Delete", QKeySequence()},
        {window.UntitledMenu0(), "UntitledMenu0", "", QKeySequence()},
        {window.EditSelectAll(), "EditSelectAll", "Select all", QKeySequence(Qt::CTRL | Qt::Key_A)},
    };
    for (const auto& [menu, items] :
         {std::pair{window.FileMenu(), file}, {window.EditMenu(), edit}}) {
        // QCOMPARE leaves the function on a mismatch, so the sizes must be compared first: that
        // keeps actions()[i] in range below.
        QCOMPARE(menu->actions().size(), items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            QAction* action = menu->actions()[i];
            QCOMPARE(action, items[i].action);
            QCOMPARE(action->objectName(), QLatin1StringView(items[i].name));
            // For example, UntitledMenu1 must be a separator, while EditCut must not be one.
            QCOMPARE(action->isSeparator(), QByteArray(items[i].name).startsWith("Untitled"));
            QCOMPARE(action->text(), QString::fromUtf8(items[i].caption));
            QCOMPARE(action->shortcut(), items[i].shortcut);
            QVERIFY(action->isEnabled());
        }
    }
    // With an explicit role, macOS can move the command to the application menu without judging by
    // its caption.
    QCOMPARE(window.FileQuit()->menuRole(), QAction::QuitRole);
}

// No fileAnswer is set on the dialogs here, which stands for the user cancelling; the typed
// address and the empty history must survive that.
void TestMenus::openFileCancelled()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    window.page<WebsiteTab>().iURL()->setText(QStringLiteral("typed"));
    QSignalSpy begin(window.web(), &WebView::DocumentBegin);
    window.FileOpen()->trigger();
    QCOMPARE(window.page<WebsiteTab>().iURL()->text(), QStringLiteral("typed"));
    QCOMPARE(window.page<WebsiteTab>().PopupURL()->count(), 0);
    // A signal that must not come cannot be waited for, so a load that starts late gets 200 ms to
    // show itself.
    Waits::pause(200);
    QVERIFY(begin.isEmpty());
}

void TestMenus::openFileWhileAnotherPageIsCurrent()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    // Another page than the website page is made current, so that the index check below can tell
    // whether opening a file switches tabs.
    fixture.showPage(MainWindow::LinksPage);
    const QString file = fixtureUrl(QStringLiteral("links-images.html")).toString();
    fixture.dialogs().fileAnswer = file;
    // An entered user agent that the file load must not pick up; the last check of this test
    // compares against it.
    window.page<SettingsTab>().UserAgent()->setText(QStringLiteral("NotForFiles/1.0"));

    QSignalSpy complete(window.web(), &WebView::DocumentComplete);
    // Called directly instead of through trigger(), because trigger() would not hand back the
    // result.
    QVERIFY(window.FileOpen_Action());
    // The address field, the history and the stored URLs are compared before the wait, so they
    // must be up to date when the action returns and not only once the page has loaded.
    QCOMPARE(window.page<WebsiteTab>().iURL()->text(), file);
    QCOMPARE(window.page<WebsiteTab>().PopupURL()->itemText(0), file);
    QCOMPARE(PrefsGetValue(QStringLiteral("URLs")), file);
    // wait() counts only signals that arrive after it begins, so the load must still be running
    // here. 20000 ms is the upper limit; it returns at the first signal.
    QVERIFY(complete.wait(20000));
    QCOMPARE(complete.first().first().toString(), file);
    QCOMPARE(window.Tabs()->currentIndex(), int(MainWindow::LinksPage));
    QCOMPARE(window.page<LinksTab>().LinkList()->topLevelItemCount(),
             0); // refreshed only by the next switch
    QCOMPARE_NE(window.web()->userAgent(), QStringLiteral("NotForFiles/1.0"));
}

void TestMenus::editCommandsOnTextFields()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    // QApplication::focusWidget() needs an active window, and activation can take effect late,
    // hence the wait for focus below.
    window.activateWindow();
    QLineEdit* field = window.page<WebsiteTab>().iURL();
    field->setText(QStringLiteral("http://example.test/"));
    field->setFocus();
    WAIT_COMPARE(QApplication::focusWidget(), field);

    // The commands form a chain in which each works on what the last one left: copying keeps the
    // selection, Delete removes just that selection, and Undo brings the text back.
    window.EditSelectAll()->trigger();
    QCOMPARE(field->selectedText(), QStringLiteral("http://example.test/"));
    window.EditCopy()->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("http://example.test/"));
    window.EditClear()->trigger();
    QCOMPARE(field->text(), QString());
    window.EditUndo()->trigger();
    QCOMPARE(field->text(), QStringLiteral("http://example.test/"));
    // Selected afresh, so that Cut takes the whole text whatever selection Undo left behind.
    window.EditSelectAll()->trigger();
    window.EditCut()->trigger();
    QCOMPARE(field->text(), QString());
    window.EditPaste()->trigger();
    // The first paste fills the empty field and leaves the cursor at its end, so the second
    // appends and the address stands there twice.
    window.EditPaste()->trigger();
    QCOMPARE(field->text(), QStringLiteral("http://example.test/http://example.test/"));

    // The same actions must also reach a multi-line editor, which is a different widget class from
    // the address field.
    fixture.showPage(MainWindow::HtmlPage);
    QPlainTextEdit* source = window.page<HtmlTab>().HTMLText();
    source->setPlainText(QStringLiteral("<p>source</p>"));
    source->setFocus();
    WAIT_COMPARE(QApplication::focusWidget(), source);
    window.EditSelectAll()->trigger();
    window.EditClear()->trigger();
    QCOMPARE(source->toPlainText(), QString());
}

void TestMenus::editCommandsOnThePage()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    window.activateWindow();
    QVERIFY(fixture.loadFixture("basic.html"));
    window.web()->setFocus();
    // The web view may pass the focus on to a child widget, so the view itself or anything inside
    // it counts.
    WAIT_VERIFY(window.web()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == window.web());

    // Emptied first, so that the marker found below can only come from this copy and not from an
    // earlier test.
    QGuiApplication::clipboard()->clear();
    window.EditSelectAll()->trigger();
    // The page handles the selection asynchronously; copying before it exists would copy nothing.
    WAIT_VERIFY(!window.web()->page()->selectedText().isEmpty());
    window.EditCopy()->trigger();
    WAIT_VERIFY_WITH_TIMEOUT(
        QGuiApplication::clipboard()->text().contains(QStringLiteral("quilmar-basic-marker")),
        5000);
    window.EditUndo()->trigger(); // the page has no undo: nothing happens, nothing breaks
}

void TestMenus::frameOfferShowsTheFrame()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    fixture.dialogs().frameAnswer = UserDialogs::FrameChoice::Show;
    QVERIFY(fixture.loadFixture("frame-host.html"));

    // Created after the host page has loaded, so the first entry it records is the load of the
    // frame.
    QSignalSpy complete(window.web(), &WebView::DocumentComplete);
    fixture.showPage(MainWindow::FormsPage);
    QVERIFY(window.page<FormsTab>().forms().empty());
    const QString frame = fixtureUrl(QStringLiteral("five-forms.html")).toString();
    // The offer comes some time after the switch. Comparing the whole list also proves that only
    // one frame was offered.
    WAIT_COMPARE(fixture.framesOffered, QStringList{frame});
    QCOMPARE(fixture.frameQuestions,
             QStringList{QStringLiteral("This website contains no forms, but it has a subframe. "
                                        "Do you want to load this frame instead?")});
    // Choosing Show leads back from the forms page to the website page, where the frame's document
    // then loads as the page itself.
    QCOMPARE(window.Tabs()->currentIndex(), int(MainWindow::WebsitePage));
    QVERIFY(window.web()->isVisible());
    QVERIFY(complete.wait(20000));
    QCOMPARE(complete.first().first().toString(), frame);
    QCOMPARE(window.page<WebsiteTab>().iURL()->text(), frame);

    fixture.showPage(MainWindow::FormsPage);
    // The frame's document is now the main page, so its five forms are listed. size_t{5} matches
    // the type of size(), as QCOMPARE wants equal types.
    QCOMPARE(window.page<FormsTab>().forms().size(), size_t{5});
}

void TestMenus::frameOfferCopiesTheAddress()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    fixture.dialogs().frameAnswer = UserDialogs::FrameChoice::CopyUrl;
    QVERIFY(fixture.loadFixture("frame-host.html"));
    QGuiApplication::clipboard()->clear();
    fixture.showPage(MainWindow::FormsPage);
    const QString frame = fixtureUrl(QStringLiteral("five-forms.html")).toString();
    WAIT_COMPARE(QGuiApplication::clipboard()->text(), frame);
    // Copying the address leaves the forms page current, unlike Show.
    QCOMPARE(window.Tabs()->currentIndex(), int(MainWindow::FormsPage));

    // Once per document: switching again does not ask again; a new load may.
    fixture.showPage(MainWindow::LinksPage);
    fixture.showPage(MainWindow::FormsPage);
    Waits::pause(100);
    QCOMPARE(fixture.framesOffered.size(), 1);
    fixture.showPage(MainWindow::WebsitePage);
    QVERIFY(fixture.loadFixture("frame-host.html"));
    fixture.showPage(MainWindow::FormsPage);
    // The count rises from 1 to 2 for the same address, so it is the new load that permits another
    // offer, not a different frame.
    WAIT_COMPARE(fixture.framesOffered.size(), 2);

    // A page without frames offers nothing.
    fixture.showPage(MainWindow::WebsitePage);
    QVERIFY(fixture.loadFixture("no-forms.html"));
    fixture.showPage(MainWindow::FormsPage);
    Waits::pause(100);
    QCOMPARE(fixture.framesOffered.size(), 2);
}

// The offer is a modal question: a wait for the page that starts before the offer is made (the
// pump of a wait delivers posted calls) must end before the question comes.
void TestMenus::frameOfferWaitsForTheWaitsEnd()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.loadFixture("frame-host.html"));
    fixture.showPage(MainWindow::FormsPage);
    // Switching pages must not make the offer before showPage returns; it has to come later.
    QVERIFY(fixture.framesOffered.isEmpty());
    // The script keeps the page busy for 300 ms, so this call is still waiting for its result when
    // the offer falls due.
    QCOMPARE(window.web()->EvaluateJavaScriptQEV(
                 QStringLiteral("var end = Date.now() + 300; while (Date.now() < end) {} "
                                "return 'waited'")),
             QStringLiteral("waited"));
    // Checked straight after the wait returns: an offer made during those 300 ms would already be
    // in the list.
    QVERIFY(fixture.framesOffered.isEmpty());
    WAIT_COMPARE(fixture.framesOffered.size(), 1);
}

// {web} stands for a second loopback server's page with a form.
void TestMenus::webPageGetsNoFileFrameOffered_data()
{
    // The first column is the markup put into the outer page, the second the one address to be
    // offered; an empty string means no offer.
    QTest::addColumn<QString>("frames");
    QTest::addColumn<QString>("offered");
    const QString file = fixtureUrl(QStringLiteral("worked-example.html")).toString();
    QTest::newRow("a hidden file frame") << "<iframe hidden src='" + file + "'></iframe>"
                                         << "";
    // URL schemes ignore case, so a plain comparison with a lower-case prefix would miss this one.
    QTest::newRow("a file frame in capitals") << "<iframe src='FILE:///etc/hostname'></iframe>"
                                              << "";
    // Passing over the file frame must not end the search: the web frame behind it is still to be
    // offered.
    QTest::newRow("a web frame after a file frame")
        << "<iframe src='" + file + "'></iframe><iframe src='{web}'></iframe>"
        << "{web}";
}

// A web page cannot open a local file itself, so it must not get the program to show one: with
// Return on the offer, the local file would show under the web page's address.
void TestMenus::webPageGetsNoFileFrameOffered()
{
    QFETCH(QString, frames);
    QFETCH(QString, offered);
    // Must exist before the outer page is built, because its port goes into that page's markup.
    HttpServer inner("<!DOCTYPE html><html><body><form name='f'></form></body></html>");
    const QString web = QStringLiteral("http://127.0.0.1:%1/form").arg(inner.port());
    frames.replace(QStringLiteral("{web}"), web);
    offered.replace(QStringLiteral("{web}"), web);
    HttpServer outer(
        ("<!DOCTYPE html><html><body><p>No form here.</p>" + frames + "</body></html>").toUtf8());

    WindowFixture fixture;
    // Show is the answer even in rows that expect no offer.
    fixture.dialogs().frameAnswer = UserDialogs::FrameChoice::Show;
    QSignalSpy complete(fixture.window().web(), &WebView::DocumentComplete);
    fixture.typeAndLoad(QStringLiteral("http://127.0.0.1:%1/").arg(outer.port()));
    QVERIFY(complete.wait(20000));
    fixture.showPage(MainWindow::FormsPage);
    QVERIFY(fixture.window().page<FormsTab>().forms().empty());
    if (offered.isEmpty()) {
        Waits::pause(200);
        QCOMPARE(fixture.framesOffered, QStringList());
        // Ends the rows without an offer here, as the checks below wait for exactly one.
        return;
    }
    WAIT_COMPARE(fixture.framesOffered, QStringList{offered});
    WAIT_COMPARE(fixture.window().page<WebsiteTab>().iURL()->text(), offered);
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
