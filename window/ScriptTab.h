#pragma once

#include "recorder/Recorder.h"
#include "window/TabPage.h"

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QWebEnginePage;

// The Script page: the record switch, the list of the script's steps with each one's value and
// what checking or playing it found, and the commands that copy the script or clear the list.
// It owns the recorder, which records into the script the page shows.
class ScriptTab : public TabPage
{
    Q_OBJECT
public:
    ScriptTab(QWidget* reference, QWebEnginePage* page);

    void setRecording(bool on);

    // The Check column's text for each row of the script, and the summary under the list; both
    // go when the script changes.
    void showStatuses(std::vector<QString> perRow, const QString& summary);

    QPushButton* RecordButton() const { return m_RecordButton; }
    QTreeWidget* StepList() const { return m_StepList; }
    QPushButton* CopyScriptButton() const { return m_CopyScriptButton; }
    QPushButton* ClearScriptButton() const { return m_ClearScriptButton; }
    QLabel* ScriptStatus() const { return m_ScriptStatus; }

signals:
    void recordingChanged(bool on);

private:
    void showRecording(bool on);
    void showRows();

    QPushButton* m_RecordButton;
    QTreeWidget* m_StepList;
    QPushButton* m_CopyScriptButton;
    QPushButton* m_ClearScriptButton;
    QLabel* m_ScriptStatus;
    Recorder m_recorder;
    std::vector<QString> m_statuses; // per row of the script; empty when nothing was found
};
