/*
 * Holds the script's rows and funnels each change of them through one pattern: refuse when locked
 * or when nothing would change, snapshot the rows with keepForUndo, change m_script, then finish
 * in rowsEdited, which drops what was said of the old rows and signals. Undo and redo are two
 * stacks of whole row lists, and restore moves one list between them. Loading a script with
 * setRows empties both stacks instead. Statuses, fixes, accepts and evidence arrive from outside
 * and add no undo step.
 */
#include "script/ScriptDocument.h"

#include "script/Variables.h"

#include <algorithm>
#include <numeric>

namespace {

// Scripts are small: the rows as they were before each of the last edits fit in memory whole.
constexpr std::size_t kUndoSteps = 100;

// The step of row `row` of `rows`; null for a page row, a step the host cannot do, or no row.
template <typename Rows> auto* stepAt(Rows& rows, int row)
{
    // The bounds are tested before the element's address is taken; get_if then gives null when the
    // row holds another alternative. Being a template, this serves the const rows of the document
    // and an editable copy alike.
    auto* step = row >= 0 && row < int(rows.size()) ? std::get_if<StepRow>(&rows[std::size_t(row)])
                                                    : nullptr;
    return step && step->step ? step : nullptr;
}

} // namespace

void ScriptDocument::setLocked(bool locked)
{
    m_locked = locked;
    // canUndo and canRedo depend on the lock as well as on the stacks, so their answers can change
    // here.
    emit undoChanged();
}

void ScriptDocument::record(StepRow row)
{
    if (m_locked)
        return;
    keepForUndo();
    m_script.record(std::move(row));
    rowsEdited();
}

void ScriptDocument::beginPage(const QString& address)
{
    if (m_locked)
        return;
    keepForUndo();
    m_script.beginPage(address);
    rowsEdited();
}

void ScriptDocument::append(std::vector<ScriptRow> rows)
{
    if (m_locked || rows.empty())
        return;
    keepForUndo();
    m_script.append(std::move(rows));
    rowsEdited();
}

void ScriptDocument::insert(int at, std::vector<ScriptRow> rows)
{
    if (m_locked || rows.empty())
        return;
    // Clamped before the touched rows are numbered, so both agree: with 3 rows, inserting 2 at 9
    // gives at = 3 and touched rows 3 and 4.
    at = std::clamp(at, 0, int(m_script.rows().size()));
    std::vector<int> inserted(rows.size());
    std::iota(inserted.begin(), inserted.end(), at);
    keepForUndo();
    m_script.insert(at, std::move(rows));
    rowsEdited(inserted);
}

void ScriptDocument::setRows(std::vector<ScriptRow> rows)
{
    if (m_locked)
        return;
    m_script.setRows(std::move(rows));
    m_undo.clear();
    m_redo.clear();
    emit undoChanged();
    rowsEdited();
}

void ScriptDocument::clear()
{
    if (m_locked)
        return;
    // Clearing an empty script adds no undo step, yet statuses and summary are still dropped
    // below.
    if (!m_script.isEmpty()) {
        keepForUndo();
        m_script.clear();
    }
    rowsEdited();
}

void ScriptDocument::remove(const std::vector<int>& rows)
{
    if (m_locked || rows.empty())
        return;
    keepForUndo();
    m_script.remove(rows);
    rowsEdited();
}

bool ScriptDocument::move(std::vector<int> rows, int direction)
{
    if (m_locked || rows.empty())
        return false;
    // The row furthest along must move first. Moving {1, 2} down handles 2 to 3, then 1 to 2; in
    // ascending order the second move would pick up the row just moved.
    if (direction > 0)
        std::reverse(rows.begin(), rows.end());
    const int count = int(m_script.rows().size());
    const int lead = rows.front(); // the first row to move, which makes way for the others
    if (lead < 0 || lead >= count || lead + direction < 0 || lead + direction >= count)
        return false;
    keepForUndo();
    for (int row : rows)
        m_script.move(row, direction);
    for (int& row : rows)
        row += direction;
    rowsEdited(rows);
    return true;
}

bool ScriptDocument::setValue(int row, StepValue value)
{
    const StepRow* step = stepAt(rows(), row);
    if (m_locked || !step || !step->step->value)
        return false;
    keepForUndo();
    m_script.setValue(row, std::move(value));
    rowsEdited({row});
    return true;
}

bool ScriptDocument::setStep(int row, ScriptStep step, std::optional<StepEvidence> seen,
                             const QString& field)
{
    // The edit is made on a copy, so m_script still holds the old rows when keepForUndo snapshots
    // them.
    std::vector<ScriptRow> edited = rows();
    StepRow* pointed = stepAt(edited, row);
    if (m_locked || !pointed)
        return false;
    pointed->step = std::move(step);
    pointed->seen = std::move(seen);
    pointed->field = field;
    pointed->recorded.reset(); // a further change of the old field is no change of this step
    keepForUndo();
    m_script.setRows(std::move(edited));
    rowsEdited({row});
    return true;
}

void ScriptDocument::applyFixes(std::vector<std::pair<int, StepFix>> fixes)
{
    if (m_locked)
        return;
    std::vector<ScriptRow> edited = rows();
    std::vector<int> fixed;
    for (auto& [row, fix] : fixes) {
        if (StepRow* step = stepAt(edited, row)) {
            step->step = std::move(fix.step);
            step->seen = std::move(fix.seen);
            fixed.push_back(row);
        }
    }
    if (fixed.empty())
        return;
    // Fixes may come in any order; the touched rows are reported ascending.
    std::sort(fixed.begin(), fixed.end());
    keepForUndo();
    m_script.setRows(std::move(edited));
    rowsEdited(fixed);
}

std::vector<std::pair<QString, QString>> ScriptDocument::makeVariables()
{
    if (m_locked)
        return {};
    // Tried on a copy, so a script that yields no variables gains no undo step. The leading ::
    // below reaches the free function, which this method's name hides.
    Script edited = m_script;
    auto values = ::makeVariables(edited);
    if (values.empty())
        return {};
    keepForUndo();
    m_script = std::move(edited);
    rowsEdited();
    return values;
}

void ScriptDocument::setStatuses(std::vector<QString> perRow, const QString& summary)
{
    m_statuses = std::move(perRow);
    m_summary = summary;
    emit statusesChanged();
}

void ScriptDocument::setStatus(int row, const QString& status)
{
    if (row < 0 || row >= int(m_script.rows().size()))
        return;
    // Grows to one status per row at once: with 5 rows and no statuses, setting row 2 leaves the
    // other four empty.
    if (m_statuses.size() <= std::size_t(row))
        m_statuses.resize(m_script.rows().size());
    m_statuses[std::size_t(row)] = status;
    emit statusesChanged();
}

void ScriptDocument::setSummary(const QString& summary)
{
    m_summary = summary;
    emit summaryChanged();
}

void ScriptDocument::setFixes(std::vector<std::optional<StepFix>> fixes)
{
    m_fixes = std::move(fixes);
    emit statusesChanged();
}

void ScriptDocument::setAccepts(std::vector<std::optional<StepFix>> accepts)
{
    m_accepts = std::move(accepts);
    emit statusesChanged();
}

void ScriptDocument::setEvidence(const std::vector<std::optional<StepEvidence>>& seen,
                                 const std::vector<QString>& fieldNames)
{
    std::vector<ScriptRow> rows = m_script.rows();
    for (std::size_t at = 0; at < rows.size(); ++at) {
        auto* step = std::get_if<StepRow>(&rows[at]);
        if (!step)
            continue;
        if (at < seen.size() && seen[at])
            step->seen = seen[at];
        if (at < fieldNames.size() && !fieldNames[at].isEmpty())
            step->field = fieldNames[at];
    }
    m_script.setRows(std::move(rows));
    emit statusesChanged();
}

void ScriptDocument::undo()
{
    if (canUndo())
        restore(m_undo, m_redo);
}

void ScriptDocument::redo()
{
    if (canRedo())
        restore(m_redo, m_undo);
}

void ScriptDocument::restore(std::vector<std::vector<ScriptRow>>& from,
                             std::vector<std::vector<ScriptRow>>& to)
{
    // keepForUndo is not used here, as it would empty the redo stack. One list goes in and one
    // comes out, so the two stacks together never outgrow kUndoSteps.
    to.push_back(rows());
    m_script.setRows(std::move(from.back()));
    from.pop_back();
    emit undoChanged();
    rowsEdited();
}

void ScriptDocument::keepForUndo()
{
    if (m_undo.size() == kUndoSteps)
        m_undo.erase(m_undo.begin());
    m_undo.push_back(rows());
    m_redo.clear();
    emit undoChanged();
}

void ScriptDocument::rowsEdited(const std::vector<int>& touched)
{
    // Cleared before the signal, so that a directly connected listener doesn't read old statuses
    // against new rows.
    m_statuses.clear();
    m_fixes.clear();
    m_accepts.clear();
    m_summary.clear();
    emit rowsChanged(touched);
}
