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
    // Adds rows read from elsewhere, as from a pasted script, after the script's rows.
    void append(std::vector<ScriptRow> rows);

    // The Check column's text for each row of the script, and the summary under the list; both
    // go when the script changes.
    void showStatuses(std::vector<QString> perRow, const QString& summary);

    QPushButton* RecordButton() const { return m_RecordButton; }
    QTreeWidget* StepList() const { return m_StepList; }
    QPushButton* CopyScriptButton() const { return m_CopyScriptButton; }
    QPushButton* ClearScriptButton() const { return m_ClearScriptButton; }
    QPushButton* CheckScriptButton() const { return m_CheckScriptButton; }
    QLabel* ScriptStatus() const { return m_ScriptStatus; }

    const Script& script() const { return m_recorder.script(); }

signals:
    void recordingChanged(bool on);
    void checkChosen();
    // "Show in Page" in the step list's context menu, on the step at `row` of the script.
    void showStepInPageChosen(int row);

private:
    void showRecording(bool on);
    void showRows();
    void showChangedRows();
    void showStepMenu(const QPoint& position);

    QPushButton* m_RecordButton;
    QTreeWidget* m_StepList;
    QPushButton* m_CopyScriptButton;
    QPushButton* m_ClearScriptButton;
    QPushButton* m_CheckScriptButton;
    QLabel* m_ScriptStatus;
    Recorder m_recorder;
    std::vector<QString> m_statuses; // per row of the script; empty when nothing was found
};
