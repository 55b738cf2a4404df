#include "run/SecretValues.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Shorter values ("1", "no") are everywhere in a report's own words; hiding them would blot out
// the report.
constexpr qsizetype kShortest = 3;

} // namespace

void SecretValues::add(const QString& value)
{
    if (value.size() < kShortest || m_values.contains(value))
        return;
    const auto at = std::find_if(m_values.begin(), m_values.end(),
                                 [&](const QString& kept) { return kept.size() < value.size(); });
    m_values.insert(at, value);
}

QString SecretValues::hidden(QString text) const
{
    for (const QString& value : m_values)
        text.replace(value, u"\u2022\u2022\u2022"_s);
    return text;
}
