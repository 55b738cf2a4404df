#pragma once

#include "recorder/Recorder.h"
#include "window/EditCommands.h"
#include "window/TabPage.h"

#include <QHash>
#include <QTimer>

#include <vector>

class PageAsker;
class QLabel;
class QMenu;
class QPushButton;
class ScriptPlayback;
class QTreeWidget;
class QWebEnginePage;
class StepListEditing;
class VariableValues;

// The Script page: the record switch, the list of the script's steps with each one's value and
// what checking or playing it found, the values of the script's variables, and the commands that
// paste, edit, copy or clear the script. It owns the recorder, which records into the script the
// page shows.
class ScriptTab : public TabPage
{
    Q_OBJECT
public:
    ScriptTab(QWidget* reference, QWebEnginePage* page, PageAsker& asker);

    void setRecording(bool on);
    // Adds rows read from elsewhere, as from a pasted script, after the script's rows. This and
    // every other change of the rows is refused while the script plays.
    void append(std::vector<ScriptRow> rows);

    const Script& script() const { return m_recorder.script(); }
    // Replaces the script's rows, as when a script file is opened.
    void setScriptRows(std::vector<ScriptRow> rows);
    // Appends the steps of the calls in the clipboard's text; tells what could not be read.
    void pasteScript();
    // An Edit menu command while the step list has the focus; false when it does nothing there.
    bool editSteps(EditCommand command);
    // The values the user gave the script's variables, by variable ("$email").
    QHash<QString, QString> variableValues() const;

    // The Check column's text for each row of the script, and the summary under the list; both
    // go when the script changes.
    // `current`, when given, is made the current row once the rows are shown.
    void showStatuses(std::vector<QString> perRow, const QString& summary, int current = -1);

    QPushButton* RecordButton() const { return m_RecordButton; }
    QPushButton* PasteScriptButton() const { return m_PasteScriptButton; }
    QPushButton* MakeVariablesButton() const { return m_MakeVariablesButton; }
    QTreeWidget* StepList() const { return m_StepList; }
    QPushButton* CopyScriptButton() const { return m_CopyScriptButton; }
    QPushButton* ClearScriptButton() const { return m_ClearScriptButton; }
    QTreeWidget* ValueList() const { return m_ValueList; }
    QPushButton* CheckScriptButton() const { return m_CheckScriptButton; }
    QPushButton* PlayButton() const { return m_PlayButton; }
    QPushButton* StepButton() const { return m_StepButton; }
    QLabel* ScriptStatus() const { return m_ScriptStatus; }
    ScriptPlayback& playback() const { return *m_playback; }

signals:
    void recordingChanged(bool on);
    // Something the user should read, such as the calls a paste could not read.
    void notice(const QString& message);
    void checkChosen();
    // "Show in Page" in the step list's context menu, on the step at `row` of the script.
    void showStepInPageChosen(int row);

private:
    void showRecording(bool on);
    void lockRows(bool locked);
    // Shows the script's rows afresh; `selected` are selected, and `current` made the current
    // row, once every row is on the list.
    void showRows(std::vector<int> selected = {}, int current = -1);
    void showMoreRows();
    void selectShownRows();
    // Any change of the script: the list and the variables are shown afresh, statuses go.
    void scriptEdited(const std::vector<int>& selected = {});
    void showStepMenu(const QPoint& position);
    // The items of the step list's context menu.
    void fillStepMenu(QMenu& menu, int row);
    void makeVariables();

    QPushButton* m_RecordButton;
    QPushButton* m_PasteScriptButton;
    QPushButton* m_MakeVariablesButton;
    QTreeWidget* m_StepList;
    QPushButton* m_CopyScriptButton;
    QPushButton* m_ClearScriptButton;
    QPushButton* m_CheckScriptButton;
    QPushButton* m_PlayButton;
    QPushButton* m_StepButton;
    QTreeWidget* m_ValueList;
    QLabel* m_ScriptStatus;
    Recorder m_recorder;
    StepListEditing* m_editing;
    VariableValues* m_values;
    std::vector<QString> m_statuses; // per row of the script; empty when nothing was found
    ScriptPlayback* m_playback;
    QTimer m_moreRows;           // the next rows of a long script go into the list
    std::size_t m_rowsShown = 0; // the rows of the script on the list, from the first
    int m_stepsShown = 0;
    std::vector<int> m_selectWhenShown;
    int m_currentWhenShown = -1;
};
