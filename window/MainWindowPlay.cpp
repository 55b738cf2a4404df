// Play seen from the window: the title counts the steps, or what play waits for and how long, the
// Website page shows each field outlined while its step runs, and the Script page comes back
// where play ended, with the fix Check offers for a step that failed.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "window/OutlineOverlay.h"
#include "window/PageQuestion.h"
#include "window/ScriptPlayback.h"
#include "window/ScriptTab.h"
#include "window/SettingsTab.h"
#include "window/WebsiteTab.h"

#include <QAction>
#include <QSpinBox>

#include <memory>

using namespace Qt::StringLiterals;

void MainWindow::connectPlay()
{
    ScriptPlayback& playback = page<ScriptTab>().playback();
    playback.stepTimeout = [this] {
        return std::chrono::seconds(page<SettingsTab>().StepTimeout()->value());
    };
    connect(&playback, &ScriptPlayback::playingChanged, this, [this](bool playing) {
        FileRecord()->setEnabled(!playing);
        FileOpenScript()->setEnabled(!playing); // the rows stay as play took them
        if (playing)
            (void)switchTo(WebsitePage); // the Website page asks the page nothing
    });
    // The step playing, kept for the title to come back to after a wait.
    auto playing = std::make_shared<QString>();
    connect(&playback, &ScriptPlayback::stepStarted, this, [this, playing](int number, int total) {
        *playing = u"playing step %1 of %2"_s.arg(number).arg(total);
        setWindowTitle(u"Quilmar \u2014 "_s + *playing);
    });
    connect(&playback, &ScriptPlayback::waiting, this, [this, playing](const QString& waiting) {
        const QString doing = waiting.isEmpty() ? *playing : waiting;
        setWindowTitle(doing.isEmpty() ? u"Quilmar"_s : u"Quilmar \u2014 "_s + doing);
    });
    connect(&playback, &ScriptPlayback::fieldReached, this,
            [this] { OutlineOverlay::showOutlinedSoon(*m_web); });
    connect(&playback, &ScriptPlayback::playEnded, this, [this, playing] {
        playing->clear();
        setWindowTitle(u"Quilmar"_s);
        (void)switchTo(ScriptPage);
    });
    // Queued: the page is asked once play has let go of its answer.
    connect(&playback, &ScriptPlayback::stepFailed, this, &MainWindow::offerFixAfterPlay,
            Qt::QueuedConnection);
}

void MainWindow::startLoad(const QString& url)
{
    leavePlay();
    page<WebsiteTab>().userLoads(url);
    m_web->LoadURL(url);
}

void MainWindow::leavePlay()
{
    if (page<ScriptTab>().playback().isPlaying())
        page<ScriptTab>().playback().end(u"another address was loaded"_s);
}
