#include "script/ScriptDocument.h"

#include "script/Variables.h"

#include <algorithm>
#include <numeric>

void ScriptDocument::record(StepRow row)
{
    if (m_locked)
        return;
    m_script.record(std::move(row));
    rowsEdited();
}

void ScriptDocument::beginPage(const QString& address)
{
    if (m_locked)
        return;
    m_script.beginPage(address);
    rowsEdited();
}

void ScriptDocument::append(std::vector<ScriptRow> rows)
{
    if (m_locked)
        return;
    m_script.append(std::move(rows));
    rowsEdited();
}

void ScriptDocument::insert(int at, std::vector<ScriptRow> rows)
{
    if (m_locked || rows.empty())
        return;
    at = std::clamp(at, 0, int(m_script.rows().size()));
    std::vector<int> inserted(rows.size());
    std::iota(inserted.begin(), inserted.end(), at);
    m_script.insert(at, std::move(rows));
    rowsEdited(inserted);
}

void ScriptDocument::setRows(std::vector<ScriptRow> rows)
{
    if (m_locked)
        return;
    m_script.setRows(std::move(rows));
    rowsEdited();
}

void ScriptDocument::clear()
{
    if (m_locked)
        return;
    m_script.clear();
    rowsEdited();
}

void ScriptDocument::remove(const std::vector<int>& rows)
{
    if (m_locked || rows.empty())
        return;
    m_script.remove(rows);
    rowsEdited();
}

bool ScriptDocument::move(std::vector<int> rows, int direction)
{
    if (m_locked || rows.empty())
        return false;
    if (direction > 0)
        std::reverse(rows.begin(), rows.end());
    if (!m_script.move(rows.front(), direction))
        return false;
    for (auto row = rows.begin() + 1; row != rows.end(); ++row)
        m_script.move(*row, direction);
    for (int& row : rows)
        row += direction;
    rowsEdited(rows);
    return true;
}

bool ScriptDocument::setValue(int row, StepValue value)
{
    if (m_locked || !m_script.setValue(row, std::move(value)))
        return false;
    rowsEdited({row});
    return true;
}

std::vector<std::pair<QString, QString>> ScriptDocument::makeVariables()
{
    if (m_locked)
        return {};
    auto values = ::makeVariables(m_script);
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

void ScriptDocument::applyFixes(const std::vector<std::pair<int, StepFix>>& fixes)
{
    if (m_locked || fixes.empty())
        return;
    std::vector<ScriptRow> rows = m_script.rows();
    std::vector<int> touched;
    for (const auto& [row, fix] : fixes) {
        auto* step = row >= 0 && std::size_t(row) < rows.size()
                         ? std::get_if<StepRow>(&rows[std::size_t(row)])
                         : nullptr;
        if (!step || !step->step)
            continue;
        step->step = fix.step;
        step->seen = fix.seen;
        touched.push_back(row);
    }
    if (touched.empty())
        return;
    m_script.setRows(std::move(rows));
    std::sort(touched.begin(), touched.end());
    rowsEdited(touched);
}

void ScriptDocument::rowsEdited(const std::vector<int>& touched)
{
    m_statuses.clear();
    m_fixes.clear();
    m_summary.clear();
    emit rowsChanged(touched);
}
