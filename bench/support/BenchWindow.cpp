/*
 * Builds the real window in a fixed order: test paths, preferences in the scratch folder, then the
 * window, its dialogs and its opening. openPage writes a page into that same folder and loads it
 * into this window.
 */
#include "support/BenchWindow.h"

#include "app/App.h"
#include "engine/WebView.h"
#include "prefs/Prefs.h"
#include "window/MainWindow.h"

#include <QStandardPaths>
#include <QUrl>

#include <chrono>
#include <cstdio>

std::unique_ptr<QApplication> benchApplication(int& argc, char** argv)
{
    App::prepareProcess();
    return std::make_unique<QApplication>(argc, argv);
}

BenchWindow::BenchWindow(std::unique_ptr<UserDialogs> dialogs)
{
    // The user's real preference file and history are never touched.
    QStandardPaths::setTestModeEnabled(true);
    // Opened before the window is made, so that the window finds the scratch preferences from its
    // first line on.
    PrefsOpenAt(m_dir.filePath(QStringLiteral("Quilmar.pref")));
    m_window = std::make_unique<MainWindow>(App::windowSetup());
    m_window->setDialogs(std::move(dialogs));
    m_window->show();
    m_window->Event_Open();
    // A generated page of thousands of fields may answer slowly on a busy machine.
    m_window->web()->setEvaluationTimeout(std::chrono::seconds(60));
}

BenchWindow::~BenchWindow()
{
    // Members are destroyed only after this body, so without the explicit reset the preferences
    // would close under a living window.
    m_window.reset();
    PrefsClose();
}

QString BenchWindow::scratchPath(const QString& name) const
{
    return m_dir.filePath(name);
}

bool BenchWindow::openPage(const QString& name, const QString& html)
{
    const QString path = scratchPath(name);
    if (writePage(path, html) && loadPage(*m_window->web(), QUrl::fromLocalFile(path)))
        return true;
    std::fprintf(stderr, "the page %s did not load\n", qPrintable(name));
    return false;
}
