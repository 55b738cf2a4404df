/*
 * Keeps the rows of a recording, where the last row decides how the next one enters: a step on the
 * same field replaces it, and so does a page start that follows another.
 */
#include "recorder/Recording.h"

#include "recorder/PageAddress.h"

#include <QStringList>
#include <QUrl>

void Recording::add(RecordedStep step)
{
    if (!m_rows.empty()) {
        // Only the last row is compared, so changing field A, then B, then A again keeps three
        // steps.
        if (auto* last = std::get_if<RecordedStep>(&m_rows.back());
            last && sameField(*last, step)) {
            *last = std::move(step);
            return;
        }
    }
    m_rows.emplace_back(std::move(step));
}

void Recording::beginPage(const QUrl& address)
{
    if (!m_rows.empty() && std::holds_alternative<PageStart>(m_rows.back()))
        m_rows.pop_back();
    m_rows.emplace_back(PageStart{pageRowAddress(address)});
}

void Recording::clear()
{
    m_rows.clear();
}

QString Recording::script() const
{
    QStringList lines;
    for (const RecordingRow& row : m_rows) {
        if (const auto* step = std::get_if<RecordedStep>(&row); step && !step->snippet.isEmpty())
            lines.append(step->snippet);
    }
    return lines.join(u'\n');
}
