#pragma once

#include "support/TestDialogs.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class MainWindow;

// A main window over a preference file of its own, with dialogs answered by the test.
class WindowFixture
{
public:
    // Over its own new preference file, or over `prefsFile` when given.
    explicit WindowFixture(const QString& prefsFile = {});
    ~WindowFixture();

    MainWindow& window() { return *m_window; }
    TestDialogs& dialogs() { return *m_dialogs; }
    QStringList loadErrors;
    QStringList framesOffered;
    QStringList frameQuestions;
    QStringList notices;

    // Types `text` into the address field and presses Return.
    void typeAndLoad(const QString& text);
    // Loads a page under tests/fixtures and waits until it is complete.
    bool loadFixture(const char* name);
    // Switches the tab panel and so runs that page's analysis.
    void showPage(int page);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
    TestDialogs* m_dialogs = nullptr;
};
