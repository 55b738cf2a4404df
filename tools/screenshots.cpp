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
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <utility>

namespace {

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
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

        QEventLoop loading;
        QObject::connect(window.web(), &WebView::DocumentComplete, &loading, &QEventLoop::quit);
        QTimer::singleShot(20000, &loading, &QEventLoop::quit);
        window.iURL()->setText(pageUrl);
        window.load();
        loading.exec();
        settle(800);

        const std::pair<MainWindow::Page, QString> shots[] = {
            {MainWindow::WebsitePage, QStringLiteral("website")},
            {MainWindow::FormsPage, QStringLiteral("forms")},
            {MainWindow::LinksPage, QStringLiteral("links")},
            {MainWindow::ImagesPage, QStringLiteral("images")},
            {MainWindow::HtmlPage, QStringLiteral("html")},
            {MainWindow::SettingsPage, QStringLiteral("settings")},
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
            settle(400);
            const QPixmap shot = window.screen()->grabWindow(window.winId());
            if (!shot.save(output.filePath(name + QStringLiteral(".png"))))
                status = 1;
        }
    }
    PrefsClose();
    return status;
}
