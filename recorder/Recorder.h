#pragma once

#include "recorder/RecorderChannel.h"
#include "script/ScriptDocument.h"

#include <QObject>
#include <QPointer>
#include <QWebChannel>

#include <optional>

class QWebEnginePage;

// Records what the user does to the forms of a page into a script document: a page row for the
// page on show when recording starts, a step for each change to a form control, and a page row
// for each page that starts loading meanwhile. Off at first.
//
// The listener joins the page only when recording starts for the first time, in the program's
// own script world of the main frame. The steps are built here from the listener's reports,
// without asking the page anything back: the reports arrive in a call of the engine. A submit
// button's click becomes a step only once its form's submission starts.
class Recorder : public QObject
{
    Q_OBJECT
public:
    Recorder(ScriptDocument& document, QWebEnginePage* page, QObject* parent = nullptr);
    ~Recorder() override;

    bool isRecording() const { return m_on; }
    void setRecording(bool on);
    // Clears the script, and a submit button's click that waits for its form.
    void clear();

signals:
    void recordingChanged(bool on);

private:
    void joinPage();
    void beginOnPageShown();
    void take(const QJsonObject& message);
    void commitSubmitClick();

    // A submit button's click waits here until its form's submission starts, or a page starts
    // loading; the next report drops it: the page or the browser refused the submission.
    struct SubmitClick
    {
        int number = 0;
        StepRow step;
    };

    QPointer<QWebEnginePage> m_page;
    RecorderChannel m_channelObject;
    QWebChannel m_channel; // after the object it publishes, so that it goes first
    ScriptDocument& m_document;
    std::optional<SubmitClick> m_submitClick;
    bool m_on = false;
    bool m_joined = false;
};
