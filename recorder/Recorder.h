#pragma once

#include "recorder/RecorderChannel.h"
#include "recorder/Recording.h"

#include <QObject>
#include <QPointer>
#include <QWebChannel>

class QWebEnginePage;

// Records what the user does to the forms of a page: each change to a form control becomes a
// step, and each page that starts loading meanwhile a separator. Off at first; nothing is kept
// beyond the run.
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
    const Recording& recording() const { return m_recording; }

signals:
    void recordingChanged(bool on);
    void rowsChanged();

private:
    void joinPage();
    void take(const QJsonObject& message);

    QPointer<QWebEnginePage> m_page;
    RecorderChannel m_channelObject;
    QWebChannel m_channel; // after the object it publishes, so that it goes first
    Recording m_recording;
    bool m_on = false;
    bool m_joined = false;
};
