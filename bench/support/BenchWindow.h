#pragma once

#include "support/BenchSupport.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class MainWindow;

// The application object, made after the program's own preparation of the process, as the
// program makes its own: what a benchmark measures is the program as the user starts it.
std::unique_ptr<QApplication> benchApplication(int& argc, char** argv);

// The real window, shown and opened, over a preference file in a scratch folder of its own, with
// dialogs that never stop a run (quiet ones unless given); a question to the page waits up to a
// minute. The window and the preferences close when this goes, on every path out of a benchmark.
class BenchWindow
{
public:
    explicit BenchWindow(std::unique_ptr<UserDialogs> dialogs = std::make_unique<QuietDialogs>());
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    MainWindow& window() const { return *m_window; }
    // The path of a file in the scratch folder.
    QString scratchPath(const QString& name) const;
    // Writes `html` as the page `name` in the scratch folder and loads it, waiting up to a minute;
    // false, said on stderr, when it did not load.
    bool openPage(const QString& name, const QString& html);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};
