#pragma once

#include "script/Script.h"
#include "script/StepRepair.h"

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

// The script being worked on: its rows, what Check or Play last said of each row, and the line
// that sums it up. The recorder, the edits, paste, the files, Check and Play change it only here,
// and every change is signalled: whoever shows the script redraws from it. A change of the rows
// drops the statuses, which spoke of the rows as they were.
class ScriptDocument : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const Script& script() const { return m_script; }
    const std::vector<ScriptRow>& rows() const { return m_script.rows(); }

    // While locked (the script plays), the rows stay as they are, also for Undo and Redo;
    // statuses still change.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    // See Script for what each change does to the rows.
    void record(StepRow row);
    void beginPage(const QString& address);
    void append(std::vector<ScriptRow> rows);
    // Puts `rows` before row `at` (at the end when `at` is beyond the rows); they are the rows
    // touched.
    void insert(int at, std::vector<ScriptRow> rows);
    // The rows of a script opened, with a history of edits of their own: nothing to undo.
    void setRows(std::vector<ScriptRow> rows);
    void clear();
    void remove(const std::vector<int>& rows);
    // Moves the rows `rows` (ascending) together one place up (-1) or down (+1), as long as the
    // first (last) of them can; false when it cannot.
    bool move(std::vector<int> rows, int direction);
    bool setValue(int row, StepValue value);
    // Points the step at `row` at another field: its step and what it saw are replaced, and the
    // recording's and the list's knowledge of its field with them (`field` as the list shows it).
    bool setStep(int row, ScriptStep step, std::optional<StepEvidence> seen, const QString& field);
    // Puts each fix's step, and what it reaches, in place of its row's step, together: one edit,
    // undone at once, the rows fixed being the rows touched. A fix for a row that is not a step
    // is passed over.
    void applyFixes(std::vector<std::pair<int, StepFix>> fixes);
    // Puts variables in place of the steps' literal values; returns each new variable's value.
    std::vector<std::pair<QString, QString>> makeVariables();

    // The status of each row (missing ones are empty) and the line under them.
    const std::vector<QString>& statuses() const { return m_statuses; }
    const QString& summary() const { return m_summary; }
    void setStatuses(std::vector<QString> perRow, const QString& summary);
    void setStatus(int row, const QString& status);
    // The line alone, as play tells each second what it waits for.
    void setSummary(const QString& summary);
    // The fix Check offers for each row (missing ones have none); they stay until the rows change.
    const std::vector<std::optional<StepFix>>& fixes() const { return m_fixes; }
    void setFixes(std::vector<std::optional<StepFix>> fixes);
    // What Accept applies to each row whose field changed (see ScriptCheck::accepts); they stay
    // until the rows change, like the fixes.
    const std::vector<std::optional<StepFix>>& accepts() const { return m_accepts; }
    void setAccepts(std::vector<std::optional<StepFix>> accepts);
    // What Check found the steps reach, and the names of their fields, one per row: a row with
    // evidence takes it, a row with a name takes it as its field. Not an edit: the statuses and
    // fixes stay, as they speak of the same steps.
    void setEvidence(const std::vector<std::optional<StepEvidence>>& seen,
                     const std::vector<QString>& fieldNames);

    // Each edit of the rows (and each recorded change) is one step back; a new edit forgets what
    // was undone. The rows only: statuses and fixes went with the rows they spoke of.
    bool canUndo() const { return !m_locked && !m_undo.empty(); }
    bool canRedo() const { return !m_locked && !m_redo.empty(); }
    void undo();
    void redo();

signals:
    // The rows changed; `touched` are the rows the change moved or edited, at their new places.
    void rowsChanged(const std::vector<int>& touched);
    void statusesChanged();
    void summaryChanged();
    // canUndo or canRedo may say otherwise now.
    void undoChanged();

private:
    // Keeps the rows for Undo: every edit calls it first, once it knows it changes them.
    void keepForUndo();
    // Ends every change of the rows.
    void rowsEdited(const std::vector<int>& touched = {});
    // Takes the rows back from one history into the other.
    void restore(std::vector<std::vector<ScriptRow>>& from,
                 std::vector<std::vector<ScriptRow>>& to);

    Script m_script;
    std::vector<QString> m_statuses;
    QString m_summary;
    std::vector<std::optional<StepFix>> m_fixes;
    std::vector<std::optional<StepFix>> m_accepts;
    bool m_locked = false;
    std::vector<std::vector<ScriptRow>> m_undo; // the rows before each edit, the last edit last
    std::vector<std::vector<ScriptRow>> m_redo; // the rows each undo left, the last undo last
};
