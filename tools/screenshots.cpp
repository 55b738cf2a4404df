// Takes the README's screenshots: the window at its designed size on each page, from the Script
// page on at a laptop's size, with a fixture page loaded and a field selected. The page and the
// files beside it are served from the loopback address, so that no folder of the machine shows in
// the address field. Run under a real display (xvfb-run will do); the window is grabbed from the
// screen so that the web page shows.
#include "app/App.h"
#include "engine/WebView.h"
#include "forms/SnippetRules.h"
#include "pagescripts/DocumentScripts.h"
#include "prefs/Prefs.h"
#include "support/HttpServer.h"
#include "support/ModalAnswers.h"
#include "support/RecordingStart.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"
#include "window/SettingsTab.h"
#include "window/WebsiteTab.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEngineView>

#include <utility>

namespace {

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The recorder takes only what a user does, and the page's menu opens only on a real click, so
// those shots are made with real input events on the web view's surface.
void clickElement(WebView& web, const QString& selector, Qt::MouseButton button = Qt::LeftButton)
{
    const std::optional<QPoint> point =
        PageScripts::readClickPoint(web.EvaluateJavaScriptQEV(PageScripts::clickPoint(selector)));
    if (!point)
        return;
    const QPointF at(*point);
    QWidget* surface = web.view()->focusProxy();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
    }
    settle(150);
}

void pressKey(QWidget* surface, int key, const QString& text = {},
              Qt::KeyboardModifiers modifiers = {})
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        QCoreApplication::sendEvent(surface, &event);
    }
}

void typeInto(WebView& web, const QString& selector, const QString& text)
{
    clickElement(web, selector);
    QWidget* surface = web.view()->focusProxy();
    pressKey(surface, Qt::Key_A, QString(), Qt::ControlModifier); // replace what is there
    for (QChar c : text)
        pressKey(surface, 0, QString(c));
    pressKey(surface, Qt::Key_Tab);
    settle(150);
}

void waitForLoad(MainWindow& window, const QString& url)
{
    QEventLoop loading;
    QObject::connect(window.web(), &WebView::DocumentComplete, &loading, &QEventLoop::quit);
    QTimer::singleShot(20000, &loading, &QEventLoop::quit);
    window.page<WebsiteTab>().iURL()->setText(url);
    window.load();
    loading.exec();
    settle(800);
}

// Records as the README tells: Record on the Script page, then the sign-up form filled in on
// the Website page and sent.
void recordSomeSteps(MainWindow& window)
{
    if (!startRecording(window))
        qWarning("the recorder did not join the page");
    window.Tabs()->setCurrentIndex(MainWindow::WebsitePage);
    settle(400);
    WebView& web = *window.web();
    typeInto(web, QStringLiteral("[name=email]"), QStringLiteral("bob@example.test"));
    typeInto(web, QStringLiteral("[name=confirm]"), QStringLiteral("secret"));
    clickElement(web, QStringLiteral("[name=country]"));
    pressKey(web.view()->focusProxy(), Qt::Key_Escape);
    pressKey(web.view()->focusProxy(), Qt::Key_Down);
    settle(150);
    clickElement(web, QStringLiteral("[value=pro]"));
    clickElement(web, QStringLiteral("[name=terms]"));
    typeInto(web, QStringLiteral("[name=notes]"), QStringLiteral("Monthly"));
    {
        // The form goes to an address of the example domain, which the program says it cannot
        // reach: that message is closed as a user would.
        const ModalAnswers closeMessages;
        clickElement(web, QStringLiteral("[name=send]"));
        settle(3000);
    }
    window.page<ScriptTab>().RecordButton()->click();
}

// Puts a script of the page at `pageUrl` on the Script page in place of its steps, as Paste
// Script does; the calls are written by the program's own snippet writer.
void pasteScript(MainWindow& window, const QString& pageUrl, const QStringList& calls)
{
    window.Tabs()->setCurrentIndex(MainWindow::ScriptPage);
    window.page<ScriptTab>().ClearScriptButton()->click();
    QGuiApplication::clipboard()->setText(QStringLiteral("# Page: ") + pageUrl + u'\n' +
                                          calls.join(u'\n'));
    window.page<ScriptTab>().PasteScriptButton()->click();
}

// A plain text of the host's scripts, quoted as the program's snippets quote it.
QString hostText(const char* text)
{
    return *quotedHostText(QString::fromUtf8(text));
}

// A script pasted and checked against the page: one step of each kind of result, and a failing
// one selected, whose reason the details line shows whole.
void checkAScript(MainWindow& window, const QString& pageUrl)
{
    const QString signup = hostText("signup");
    pasteScript(
        window, pageUrl,
        {hostCall(HostFunction::SetFormInputValue, signup, hostText("email"),
                  QStringLiteral("$email")),
         hostCall(HostFunction::SetFormSelectValue, QStringLiteral("1"), QStringLiteral("2"),
                  hostText("fr")),
         hostCall(HostFunction::SetFormInputChecked, signup, QStringLiteral("5"),
                  QStringLiteral("1")),
         hostCall(HostFunction::SetFormTextAreaValue, signup, hostText("note"),
                  hostText("Monthly")),
         hostCall(HostFunction::SetFormSelectValue, signup, hostText("country"), hostText("es")),
         hostCall(HostFunction::SetFormInputValue, signup, hostText("terms"), hostText("yes")),
         hostCall(HostFunction::ClickInput, signup, hostText("send"))});
    window.CheckScriptButton_Action();
    window.Tabs()->setCurrentIndex(MainWindow::ScriptPage);
    QTreeWidget* steps = window.page<ScriptTab>().StepList();
    steps->setCurrentItem(steps->topLevelItem(steps->topLevelItemCount() - 3));
    settle(400);
}

// A script played until its step on a field the page does not have: the form filled in up to
// there, and the reason.
void playAScript(MainWindow& window, const QString& pageUrl)
{
    const QString signup = hostText("signup");
    if (auto* timeout = window.findChild<QSpinBox*>(QStringLiteral("StepTimeout")))
        timeout->setValue(1);
    pasteScript(
        window, pageUrl,
        {hostCall(HostFunction::SetFormInputValue, signup, hostText("email"),
                  hostText("bob@example.test")),
         hostCall(HostFunction::SetFormSelectValue, signup, hostText("country"), hostText("it")),
         hostCall(HostFunction::SetFormInputChecked, signup, QStringLiteral("5"),
                  QStringLiteral("1")),
         hostCall(HostFunction::SetFormTextAreaValue, signup, hostText("note"),
                  hostText("Monthly")),
         hostCall(HostFunction::ClickInput, signup, hostText("send"))});
    if (auto* play = window.findChild<QPushButton*>(QStringLiteral("PlayButton")))
        play->click();
    const auto* status = window.findChild<QLabel*>(QStringLiteral("ScriptStatus"));
    for (int waited = 0; waited < 150 && status && !status->text().startsWith(u"Stopped") &&
                         !status->text().startsWith(u"Played");
         ++waited)
        settle(100);
    settle(400);
}

// The Fix All dialog over three fixes of a pasted script, made here as Check would offer them on a
// changed page; the dialog is grabbed as it opens, then cancelled.
bool shootFixAll(MainWindow& window, const QString& pageUrl, const QString& file)
{
    const QString signup = hostText("signup");
    pasteScript(
        window, pageUrl,
        {hostCall(HostFunction::SetFormInputValue, signup, hostText("e-mail"),
                  QStringLiteral("$email")),
         hostCall(HostFunction::SetFormInputChecked, signup, QStringLiteral("5"),
                  QStringLiteral("1")),
         hostCall(HostFunction::SetFormSelectValue, signup, hostText("country"), hostText("fra"))});
    ScriptDocument& document = window.page<ScriptTab>().document();
    const auto fixed = [&](int row, const auto& change, const char* evidence) {
        StepFix fix;
        fix.step = *std::get<StepRow>(document.rows()[std::size_t(row)]).step;
        change(fix.step);
        fix.evidence = QString::fromUtf8(evidence);
        return std::optional(fix);
    };
    document.setFixes(
        {std::nullopt,
         fixed(
             1, [](ScriptStep& step) { step.field = Reference::named(QStringLiteral("email")); },
             R"(same label "E-mail", same id, same position)"),
         fixed(
             2, [](ScriptStep& step) { step.field = Reference::named(QStringLiteral("terms")); },
             R"(unique name)"),
         fixed(
             3, [](ScriptStep& step) { step.value->text = QStringLiteral("fr"); },
             R"(same name, same label "Country", same option text "France")")});
    bool saved = false;
    QTimer::singleShot(800, &window, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            saved = dialog->grab().save(file);
            dialog->reject();
        }
    });
    window.page<ScriptTab>().FixAllButton()->click();
    return saved;
}

// Serves every file of `folder` at its name.
void serveFolder(HttpServer& server, const QDir& folder)
{
    const QHash<QString, QByteArray> types{{QStringLiteral("png"), "image/png"},
                                           {QStringLiteral("css"), "text/css"},
                                           {QStringLiteral("js"), "text/javascript"}};
    QDirIterator files(folder.path(), QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QFileInfo info(file);
        server.addPage('/' + info.fileName().toUtf8(), file.readAll(),
                       types.value(info.suffix(), "text/html; charset=utf-8"));
    }
}

// Selects the sign-up form's country list in the form list; null where there is no such row.
QTreeWidgetItem* selectCountryRow(MainWindow& window)
{
    if (window.page<FormsTab>().List()->topLevelItemCount() < 2)
        return nullptr;
    QTreeWidgetItem* form = window.page<FormsTab>().List()->topLevelItem(1);
    if (form->childCount() < 3)
        return nullptr;
    window.page<FormsTab>().List()->setCurrentItem(form->child(2));
    return form->child(2);
}

// The window with the context menu on show over it, which is a window of its own; the menu is
// closed afterwards.
QPixmap grabWithMenu(MainWindow& window)
{
    QEventLoop waiting;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &waiting, [&waiting] {
        if (QApplication::activePopupWidget())
            waiting.quit();
    });
    QTimer::singleShot(10000, &waiting, &QEventLoop::quit);
    poll.start(50);
    waiting.exec();
    settle(400);
    const QRect area = window.frameGeometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    settle(200);
    return shot;
}

} // namespace

int main(int argc, char* argv[])
{
    App::prepareProcess();
    QApplication app(argc, argv);
    if (argc < 3) {
        qCritical("usage: screenshots PAGE_FILE OUTPUT_FOLDER");
        return 2;
    }
    const QFileInfo pageFile(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    HttpServer server(QByteArrayLiteral("not here"));
    serveFolder(server, pageFile.dir());
    const QString pageUrl = server.url(u'/' + pageFile.fileName());

    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir prefs;
    PrefsOpenAt(prefs.filePath(QStringLiteral("Quilmar.pref")));
    int status = 0;
    {
        MainWindow window(App::windowSetup());
        window.show();
        window.Event_Open();
        window.move(0, 0);

        waitForLoad(window, pageUrl);

        const std::pair<MainWindow::Page, QString> shots[] = {
            {MainWindow::WebsitePage, QStringLiteral("website")},
            {MainWindow::FormsPage, QStringLiteral("forms")},
            {MainWindow::LinksPage, QStringLiteral("links")},
            {MainWindow::ImagesPage, QStringLiteral("images")},
            {MainWindow::HtmlPage, QStringLiteral("html")},
            {MainWindow::SettingsPage, QStringLiteral("settings")},
            {MainWindow::ScriptPage, QStringLiteral("script")},
        };
        for (const auto& [page, name] : shots) {
            window.Tabs()->setCurrentIndex(page);
            if (page == MainWindow::FormsPage)
                selectCountryRow(window);
            if (page == MainWindow::SettingsPage)
                window.page<SettingsTab>().UserAgent()->setText(
                    QStringLiteral("Mozilla/5.0 (X11; Linux x86_64)"));
            if (page == MainWindow::ScriptPage) {
                // The Script page as it is used: on a window of a laptop's size, where its
                // lists and details line share the height.
                window.resize(1280, 800);
                recordSomeSteps(window);
                window.Tabs()->setCurrentIndex(page);
                waitForLoad(window, pageUrl); // back to the page for the shots that follow
                window.Tabs()->setCurrentIndex(page);
            }
            settle(400);
            const QPixmap shot = window.screen()->grabWindow(window.winId());
            if (!shot.save(output.filePath(name + QStringLiteral(".png"))))
                status = 1;
        }

        checkAScript(window, pageUrl);
        if (!window.screen()
                 ->grabWindow(window.winId())
                 .save(output.filePath(QStringLiteral("check.png"))))
            status = 1;

        playAScript(window, pageUrl);
        if (!window.screen()
                 ->grabWindow(window.winId())
                 .save(output.filePath(QStringLiteral("play.png"))))
            status = 1;
        waitForLoad(window, pageUrl); // the page as it was, for the shots that follow
        if (!shootFixAll(window, pageUrl, output.filePath(QStringLiteral("fixall.png"))))
            status = 1;

        // The two context menus that lead from the page to a field's row and back.
        window.Tabs()->setCurrentIndex(MainWindow::FormsPage);
        if (QTreeWidgetItem* row = selectCountryRow(window)) {
            const QPoint at = window.page<FormsTab>().List()->visualItemRect(row).center();
            emit window.page<FormsTab>().List()->customContextMenuRequested(at);
            if (!grabWithMenu(window).save(output.filePath(QStringLiteral("list-menu.png"))))
                status = 1;
        }
        // Show in Page: the country list outlined over the page.
        if (window.page<FormsTab>().forms().size() > 1 &&
            window.page<FormsTab>().forms()[1]->inputs.size() > 2) {
            window.showInPage(window.page<FormsTab>().forms()[1],
                              window.page<FormsTab>().forms()[1]->inputs[2]);
            settle(400);
            const QPixmap shot = window.screen()->grabWindow(window.winId());
            if (!shot.save(output.filePath(QStringLiteral("show-in-page.png"))))
                status = 1;
        }
        window.Tabs()->setCurrentIndex(MainWindow::WebsitePage);
        settle(400);
        clickElement(*window.web(), QStringLiteral("[name=email]"), Qt::RightButton);
        if (!grabWithMenu(window).save(output.filePath(QStringLiteral("page-menu.png"))))
            status = 1;
    }
    PrefsClose();
    return status;
}
