#include "app/App.h"

#include "app/About.h"
#include "app/MenuBar1.h"
#include "engine/EngineSwitches.h"
#include "prefs/Prefs.h"

#include <QIcon>
#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>

void App::prepareProcess()
{
    // The web engine shares its graphics contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program writes nothing but its preferences file: no compiled shaders on disk either.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    // A normal start keeps the terminal quiet: the engine reports its graphics set-up there. The
    // user's own logging rules (QT_LOGGING_RULES, a logging configuration) come after these and
    // so still turn it on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext=false"));
    // The file dialogs keep their history (folders, view) in the toolkit's own settings file in
    // the user's configuration folder, even when cancelled. The program keeps nothing there but
    // its preference file, and it uses no such settings of its own: they point at a folder that
    // cannot exist, so that nothing is read and every write fails quietly.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QProcess::nullDevice());
}

WindowSetup App::windowSetup()
{
    return {MenuBar1::instance(), QString(About::Copyright), QUrl(QString(About::Site))};
}

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
    , MajorVersion(QUILMAR_VERSION_MAJOR)
    , MinorVersion(QUILMAR_VERSION_MINOR)
    , BugVersion(QUILMAR_VERSION_PATCH)
    , Copyright(About::Copyright)
    , ShortVersion(QStringLiteral("%1.%2").arg(MajorVersion).arg(MinorVersion))
{
    Constructor();
    addEngineSwitches(arguments()); // before the window makes the first web profile
    setApplicationName(QStringLiteral("Quilmar"));
    setApplicationVersion(ShortVersion);
    // The installed desktop entry's id: desktops match the window to its entry and icon by it.
    setDesktopFileName(QStringLiteral("example.quilmar.Quilmar"));
    QIcon icon;
    for (int size : {32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quilmar-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    m_menuBar = MenuBar1::instance();
    MainWindow::prepare(windowSetup());
}

App::~App()
{
    release();
}

void App::Event_Open()
{
    PrefsOpen();
    setQuitOnLastWindowClosed(true);
}

int App::run()
{
    // The window reads the store while it opens, so the store opens first.
    Event_Open();
    MainWindow::instance();
    const int status = exec();
    release();
    return status;
}

QMenuBar* App::menuBar() const
{
    return m_menuBar;
}

// Nothing is written here: every change was saved when it was made. The window goes first, so
// that its web page is gone before the engine shuts down; then the menu bar and the store.
void App::release()
{
    delete MainWindow::existing();
    delete m_menuBar;
    PrefsClose();
}
