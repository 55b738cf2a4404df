/*
 * Walks the text after the opening quote and succeeds only if the first unescaped quote is the
 * last character; a pair of quotes alone gives an empty text, not none.
 */
#include "support/HostText.h"

std::optional<QString> readHostText(QStringView quoted)
{
    if (quoted.isEmpty() || quoted.front() != u'"')
        return std::nullopt;
    QString text;
    for (qsizetype i = 1; i < quoted.size(); ++i) {
        const QChar c = quoted[i];
        if (c == u'"')
            return i == quoted.size() - 1 ? std::optional(text) : std::nullopt;
        if (c == u'\\') {
            // Stepping on first makes a backslash at the end fail here.
            if (++i == quoted.size() || (quoted[i] != u'"' && quoted[i] != u'\\'))
                return std::nullopt;
            text += quoted[i];
        } else {
            text += c;
        }
    }
    return std::nullopt;
}
