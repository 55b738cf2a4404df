#pragma once

#include "window/MainWindow.h"

#include <QApplication>
#include <QPointer>

class QMenuBar;

// The application object: version data, the shared menu bar, and the start and stop order.
class App : public QApplication
{
    Q_OBJECT
public:
    // Settings that must precede the application object.
    static void prepareProcess();

    // What the window is made with: the shared menu bar and the maker's line and site.
    static WindowSetup windowSetup();

    App(int& argc, char** argv);
    ~App() override;

    // Opens the preference store, then lets the program end with its last window.
    void Event_Open();
    // Opens the store, then the main window; returns when the program ends.
    int run();

    QMenuBar* menuBar() const;

    // Version data.
    const int MajorVersion;
    const int MinorVersion;
    const int BugVersion;
    const int StageCode = 0;
    const int NonReleaseVersion = 0;
    const QString Copyright;
    const QString ShortVersion;
    const QString LongVersion;

private:
    void Constructor() {}
    void release();

    QPointer<QMenuBar> m_menuBar;
};
