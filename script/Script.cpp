/*
 * Holds the script as one ordered list of rows, each a page or a step, and writes it out as text.
 * Recording works on the end of the list, where a new row may replace the last one; editing works
 * by row number and passes over or refuses numbers outside the list. A page row applies to the
 * steps below it until the next page row, so moving or removing rows can change the page a step
 * belongs to.
 */
#include "script/Script.h"

#include "forms/SnippetRules.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool sameField(const RecordedField& one, const RecordedField& other)
{
    // Label and value are left out on purpose of the comparison: a field whose value has changed
    // is still the same field.
    return one.frameField == other.frameField && one.formIndex == other.formIndex &&
           one.index == other.index && one.name == other.name &&
           one.type.compare(other.type, Qt::CaseInsensitive) == 0;
}

// `text` quoted as snippets quote names and values; none when it is empty or a quoted text
// cannot carry it.
std::optional<QString> quotedWhole(const QString& text)
{
    return text.isEmpty() ? std::nullopt : quotedHostText(text);
}

// A text that came into a row from elsewhere, kept to one line: a line break or another control
// character would start a line the host reads.
QString oneLine(QString text)
{
    for (QChar& c : text) {
        // One space for each character replaced, so the text keeps its length.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u' ';
    }
    return text;
}

QString notSetDescription(const StepRow& row)
{
    const std::optional<RecordedField>& field = row.recorded;
    if (!field || field->type.isEmpty())
        return oneLine(row.field);
    QString description = u"field"_s;
    const std::optional<QString> name = quotedWhole(field->name);
    if (name)
        description += u' ' + *name;
    description += u" ("_s + field->type + u')';
    // The label stands in only when the name is empty or cannot be quoted. With a name the result
    // reads `field "email" (text), value "x"`; the value of a password field is left out.
    if (const std::optional<QString> label = quotedWhole(field->label); !name && label)
        description += u' ' + *label;
    if (const std::optional<QString> value = quotedWhole(field->value); value && !field->password)
        description += u", value "_s + *value;
    return description;
}

} // namespace

void Script::record(StepRow row)
{
    if (!m_rows.empty() && row.recorded) {
        if (auto* last = std::get_if<StepRow>(&m_rows.back());
            last && last->recorded && sameField(*last->recorded, *row.recorded)) {
            *last = std::move(row);
            return;
        }
    }
    m_rows.emplace_back(std::move(row));
}

void Script::beginPage(const QString& address)
{
    // A page on which nothing was recorded is replaced, so that recording leaves no two page rows
    // in succession.
    if (!m_rows.empty() && std::holds_alternative<PageRow>(m_rows.back()))
        m_rows.pop_back();
    m_rows.emplace_back(PageRow{address});
}

void Script::append(std::vector<ScriptRow> rows)
{
    insert(int(m_rows.size()), std::move(rows));
}

void Script::insert(int at, std::vector<ScriptRow> rows)
{
    // A place outside the list is moved to the nearest end, so the rows are inserted in any case.
    const auto place = m_rows.begin() + std::clamp<std::ptrdiff_t>(at, 0, m_rows.size());
    m_rows.insert(place, std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
}

void Script::clear()
{
    m_rows.clear();
}

// The rows that stay close up in one pass: erasing one at a time would move the rest each time.
void Script::remove(const std::vector<int>& rows)
{
    // Marks make the order of `rows` and any duplicates in it harmless, and numbers outside the
    // list are ignored.
    std::vector<bool> removed(m_rows.size(), false);
    for (int row : rows) {
        if (row >= 0 && row < int(m_rows.size()))
            removed[std::size_t(row)] = true;
    }
    std::size_t kept = 0;
    for (std::size_t at = 0; at < m_rows.size(); ++at) {
        if (removed[at])
            continue;
        // Removing rows 1 and 3 of five moves row 2 to place 1 and row 4 to place 2; the two
        // places left over are then erased. The test avoids moving a row onto itself.
        if (kept != at)
            m_rows[kept] = std::move(m_rows[at]);
        ++kept;
    }
    m_rows.erase(m_rows.begin() + std::ptrdiff_t(kept), m_rows.end());
}

bool Script::move(int row, int direction)
{
    // A direction of -1 trades places with the row above, 1 with the row below; at either end
    // nothing moves.
    const int other = row + direction;
    if (row < 0 || row >= int(m_rows.size()) || other < 0 || other >= int(m_rows.size()))
        return false;
    std::swap(m_rows[std::size_t(row)], m_rows[std::size_t(other)]);
    return true;
}

bool Script::setValue(int row, StepValue value)
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    auto* step = std::get_if<StepRow>(&m_rows[std::size_t(row)]);
    // Only a value that is already there can be replaced, so page rows, steps not set yet and
    // functions that take no value are refused.
    if (!step || !step->step || !step->step->value)
        return false;
    step->step->value = std::move(value);
    return true;
}

std::optional<QString> Script::pageOf(int row) const
{
    // The search goes upwards and begins with the row itself, so a page row gives its own address.
    // A number past the end starts from the last row.
    for (int at = std::min(row, int(m_rows.size()) - 1); at >= 0; --at) {
        if (const auto* page = std::get_if<PageRow>(&m_rows[std::size_t(at)]))
            return page->address;
    }
    return std::nullopt;
}

QString Script::snippets() const
{
    QStringList lines;
    for (const ScriptRow& row : m_rows) {
        // Page rows and evidence are left out here; text() writes them too.
        if (const auto* step = std::get_if<StepRow>(&row))
            lines.append(step->step ? snippetOf(*step->step) : notSetLine(*step));
    }
    return lines.join(u'\n');
}

QString Script::text() const
{
    QStringList lines;
    for (const ScriptRow& row : m_rows) {
        if (const auto* step = std::get_if<StepRow>(&row)) {
            lines.append(step->step ? snippetOf(*step->step) : notSetLine(*step));
            // Evidence goes directly below its own snippet, and a step not set yet gets none.
            if (step->step && step->seen)
                lines.append(evidenceLine(*step->seen));
        } else {
            lines.append(pageLine(std::get<PageRow>(row).address));
        }
    }
    // The last line is closed with a line break too, but an empty script gives an empty text and
    // not a blank line.
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

QString pageLine(const QString& address)
{
    return u"# Page: "_s + address;
}

QString notSetLine(const StepRow& row)
{
    // The leading "//" makes the line a comment for the host, so a step not set yet does not run.
    return u"// "_s + NotSetMark.toString() + u' ' + notSetDescription(row);
}
