// Play seen from the window: the title counts the steps, the Website page shows each field
// outlined while its step runs, and the Script page comes back where play ended.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "forms/FieldOutline.h"
#include "window/OutlineOverlay.h"
#include "window/PageQuestion.h"
#include "window/ScriptPlayback.h"
#include "window/ScriptTab.h"
#include "window/SettingsTab.h"
#include "window/UserDialogs.h"
#include "window/WebsiteTab.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

void MainWindow::connectPlay()
{
    ScriptPlayback& playback = scriptTab().playback();
    playback.stepTimeout = [this] {
        return std::chrono::seconds(settingsTab().StepTimeout()->value());
    };
    connect(&playback, &ScriptPlayback::playingChanged, this, [this](bool playing) {
        RecordButton()->setEnabled(!playing);
        FileRecord()->setEnabled(!playing);
        FileOpenScript()->setEnabled(!playing); // the rows stay as play took them
        if (playing)
            (void)switchTo(WebsitePage); // the Website page asks the page nothing
    });
    connect(&playback, &ScriptPlayback::stepStarted, this, [this](int number, int total) {
        setWindowTitle(u"Quilmar \u2014 playing step %1 of %2"_s.arg(number).arg(total));
    });
    // An outline on show follows the field of each step by itself; a new one asks where it is.
    connect(&playback, &ScriptPlayback::fieldReached, this, [this] {
        m_web->post(this, [this] {
            if (m_web->view()->findChild<OutlineOverlay*>(QString(), Qt::FindDirectChildrenOnly))
                return;
            const std::optional<FieldOutline::Outlined> now =
                askPage(*this, *m_web, [this] { return FieldOutline::outlinedBox(*m_web); });
            if (now && now->state == FieldOutline::Outlined::State::There)
                OutlineOverlay::show(*m_web, now->box);
        });
    });
    connect(&playback, &ScriptPlayback::playEnded, this, [this] {
        setWindowTitle(u"Quilmar"_s);
        (void)switchTo(ScriptPage);
    });
}

void MainWindow::startLoad(const QString& url)
{
    leavePlay();
    website().userLoads(url);
    m_web->LoadURL(url);
}

void MainWindow::leavePlay()
{
    if (scriptTab().playback().isPlaying())
        scriptTab().playback().end(u"another address was loaded"_s);
}
