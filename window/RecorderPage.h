#pragma once

#include "recorder/Recorder.h"

#include <QObject>

class QPushButton;
class QTreeWidget;
class QWebEnginePage;

// The Script page at work: the record switch, the list of the recorded steps, and the commands
// that copy the script or clear the list. The window builds and places the controls; this page
// fills them and owns the recorder.
class RecorderPage : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QPushButton* record;
        QTreeWidget* steps;
        QPushButton* copyScript;
        QPushButton* clearScript;
    };

    RecorderPage(Controls controls, QWebEnginePage* page, QObject* parent = nullptr);

    void setRecording(bool on);

signals:
    void recordingChanged(bool on);

private:
    void showRecording(bool on);
    void showRows();

    Controls m_controls;
    Recorder m_recorder;
};
