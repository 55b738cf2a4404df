// Takes the README's screenshots: the window at its designed size on each page, with a fixture
// page loaded and a field selected. Run under a real display (xvfb-run will do); the window is
// grabbed from the screen so that the web page shows.
#include "app/App.h"
#include "engine/WebView.h"
#include "prefs/Prefs.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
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

// The recorder takes only what a user does, so the shot of its page is made with real input
// events on the web view's surface.
void clickElement(WebView& web, const QString& selector)
{
    const QStringList xy =
        web.EvaluateJavaScriptQEV(
               QStringLiteral(
                   "var r = document.querySelector('%1').getBoundingClientRect();"
                   "return Math.round(r.left + 8) + ',' + Math.round(r.top + r.height / 2);")
                   .arg(selector))
            .split(u',');
    if (xy.size() != 2)
        return;
    const QPointF at(xy[0].toInt(), xy[1].toInt());
    QWidget* surface = web.view()->focusProxy();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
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
    window.iURL()->setText(url);
    window.load();
    loading.exec();
    settle(800);
}

// Records a reload of the page and a few changes to its sign-up form.
void recordSomeSteps(MainWindow& window, const QString& pageUrl)
{
    window.Tabs()->setCurrentIndex(MainWindow::WebsitePage);
    window.RecordButton()->click();
    waitForLoad(window, pageUrl);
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
    settle(400);
}

} // namespace

int main(int argc, char* argv[])
{
    App::prepareProcess();
    QApplication app(argc, argv);
    if (argc < 3) {
        qCritical("usage: screenshots PAGE_URL OUTPUT_FOLDER");
        return 2;
    }
    const QString pageUrl = QString::fromLocal8Bit(argv[1]);
    const QDir output(QString::fromLocal8Bit(argv[2]));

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
            if (page == MainWindow::FormsPage && window.List()->topLevelItemCount() > 1) {
                QTreeWidgetItem* form = window.List()->topLevelItem(1);
                if (form->childCount() > 2)
                    window.List()->setCurrentItem(form->child(2)); // the country select list
            }
            if (page == MainWindow::SettingsPage)
                window.UserAgent()->setText(QStringLiteral("Mozilla/5.0 (X11; Linux x86_64)"));
            if (page == MainWindow::ScriptPage) {
                recordSomeSteps(window, pageUrl);
                window.Tabs()->setCurrentIndex(page);
            }
            settle(400);
            const QPixmap shot = window.screen()->grabWindow(window.winId());
            if (!shot.save(output.filePath(name + QStringLiteral(".png"))))
                status = 1;
        }
    }
    PrefsClose();
    return status;
}
