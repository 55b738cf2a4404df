#pragma once

#include "recorder/RecorderChannel.h"
#include "script/Script.h"

#include <QObject>
#include <QPointer>
#include <QWebChannel>

class QWebEnginePage;

// Records what the user does to the forms of a page into the script it keeps: a page row for the
// page on show when recording starts, a step for each change to a form control, and a page row
// for each page that starts loading meanwhile. Off at first; nothing is kept beyond the run.
//
// The listener joins the page only when recording starts for the first time, in the program's
// own script world of the main frame. The steps are built here from the listener's reports,
// without asking the page anything back: the reports arrive in a call of the engine.
class Recorder : public QObject
{
    Q_OBJECT
public:
    explicit Recorder(QWebEnginePage* page, QObject* parent = nullptr);
    ~Recorder() override;

    bool isRecording() const { return m_on; }
    void setRecording(bool on);
    void clear();
    // The script recorded into, which the Script page also edits and fills from elsewhere.
    const Script& script() const { return m_script; }
    Script& script() { return m_script; }

signals:
    void recordingChanged(bool on);
    // The recorder changed the script.
    void rowsChanged();

private:
    void joinPage();
    void beginOnPageShown();
    void take(const QJsonObject& message);

    QPointer<QWebEnginePage> m_page;
    RecorderChannel m_channelObject;
    QWebChannel m_channel; // after the object it publishes, so that it goes first
    Script m_script;
    bool m_on = false;
    bool m_joined = false;
};
