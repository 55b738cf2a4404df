#pragma once

#include "recorder/Recorder.h"
#include "script/ScriptDocument.h"
#include "window/EditCommands.h"
#include "window/TabPage.h"

#include <QHash>
#include <QTimer>

#include <vector>

class DetailsLine;
class PageAsker;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class ScriptPlayback;
class QTreeWidget;
class QTreeWidgetItem;
class QWebEnginePage;
class StepListEditing;
class VariableValues;

// The Script page: the record switch, the list of the script's steps with each one's value and
// what checking or playing it found, the selected step's texts in full under it, the values of
// the script's variables, and the commands that paste, edit, copy or clear the script. It owns the
// script document, which the recorder, the edits, Check and Play change, and shows it afresh
// whenever it changes.
class ScriptTab : public TabPage
{
    Q_OBJECT
public:
    ScriptTab(QWidget* reference, QWebEnginePage* page, PageAsker& asker);

    void setRecording(bool on);

    // The script shown; its rows stay as they are while it plays.
    ScriptDocument& document() { return m_document; }
    const Script& script() const { return m_document.script(); }
    // Appends the steps of the calls in the clipboard's text; tells what could not be read.
    void pasteScript();
    // An Edit menu command while the step list has the focus (Undo and Redo also while the page
    // is shown); false when it does nothing there.
    bool editSteps(EditCommand command);
    // The step "Use for Step N" points at a field: the current row when it is selected and a step
    // the host can do; -1 otherwise.
    int selectedStep() const;
    // The number the list shows for the step at `row`.
    int stepNumber(int row) const;
    // Applies the fixes of the rows `rows` that Check offered, as one edit, and checks again.
    void applyFixes(const std::vector<int>& rows);
    // "Fix All": the dialog of every fix offered, then the ticked ones applied.
    void fixAll();
    // The values the user gave the script's variables, by variable ("$email").
    QHash<QString, QString> variableValues() const;
    VariableValues& values() const { return *m_values; }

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
    QPushButton* FixAllButton() const { return m_FixAllButton; }
    QLabel* ScriptStatus() const { return m_ScriptStatus; }
    QSplitter* ScriptSplitter() const { return m_ScriptSplitter; }
    DetailsLine* StepDetails() const { return m_StepDetails; }
    ScriptPlayback& playback() const { return *m_playback; }

signals:
    void recordingChanged(bool on);
    // Something the user should read, such as the calls a paste could not read.
    void notice(const QString& message);
    void checkChosen();
    // "Show in Page" in the step list's context menu, on the step at `row` of the script.
    void showStepInPageChosen(int row);

private:
    void arrangePanes();
    void showRecording(bool on);
    void lockRows(bool locked);
    // Shows the script's rows afresh; `selected` are selected once every row is on the list.
    void showRows(std::vector<int> selected = {});
    void showMoreRows();
    void selectShownRows();
    // The rows selected, the current one last, as showRows takes them.
    std::vector<int> selectedRows() const;
    void showDetails(const QTreeWidgetItem* row);
    // Makes row `row` the current one, once every row is on the list.
    void makeCurrent(int row);
    void showRowsChanged(const std::vector<int>& touched);
    void showStatuses();
    void showSummary();
    // Fix All is there to press when Check offered a fix and the rows may change.
    void showFixAllState();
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
    QPushButton* m_FixAllButton;
    QTreeWidget* m_ValueList;
    QLabel* m_ScriptStatus;
    QSplitter* m_ScriptSplitter;
    DetailsLine* m_StepDetails;
    ScriptDocument m_document;
    Recorder m_recorder;
    StepListEditing* m_editing;
    VariableValues* m_values;
    ScriptPlayback* m_playback;
    QTimer m_moreRows;           // the next rows of a long script go into the list
    std::size_t m_rowsShown = 0; // the rows of the script on the list, from the first
    int m_stepsShown = 0;
    std::vector<int> m_selectWhenShown;
    int m_currentWhenShown = -1;
};
