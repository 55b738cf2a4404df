#include "history/UrlHistory.h"

#include <QRegularExpression>

namespace UrlHistory {

QString normalize(const QString& text)
{
    // A pasted address often carries the line break or tab of the text it came from; browsers drop
    // them too, so they never reach the load or the stored history, where a break splits a row.
    QString url = text;
    url.removeIf([](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; });
    if (url.contains(QLatin1StringView("://")))
        return url;
    return QStringLiteral("http://") + url;
}

QStringList split(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return stored.split(lineEnd);
}

QString join(const QStringList& rows)
{
    return rows.join(QLatin1Char('\n'));
}

Recorded record(QStringList rows, const QString& url)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].compare(url, Qt::CaseInsensitive) == 0)
            return {std::move(rows), i, false};
    }
    rows.prepend(url);
    if (rows.size() > MaxRows)
        rows.removeAt(MaxRows);
    return {std::move(rows), 0, true};
}

} // namespace UrlHistory
