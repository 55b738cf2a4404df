#pragma once

#include "recorder/Recorder.h"
#include "window/TabPage.h"

class QPushButton;
class QTreeWidget;
class QWebEnginePage;

// The Script page: the record switch, the list of the recorded steps, and the commands that copy
// the script or clear the list. It owns the recorder.
class ScriptTab : public TabPage
{
    Q_OBJECT
public:
    ScriptTab(QWidget* reference, QWebEnginePage* page);

    void setRecording(bool on);

    QPushButton* RecordButton() const { return m_RecordButton; }
    QTreeWidget* StepList() const { return m_StepList; }
    QPushButton* CopyScriptButton() const { return m_CopyScriptButton; }
    QPushButton* ClearScriptButton() const { return m_ClearScriptButton; }

signals:
    void recordingChanged(bool on);

private:
    void showRecording(bool on);
    void showRows();

    QPushButton* m_RecordButton;
    QTreeWidget* m_StepList;
    QPushButton* m_CopyScriptButton;
    QPushButton* m_ClearScriptButton;
    Recorder m_recorder;
};
