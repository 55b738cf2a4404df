#pragma once

#include <QString>
#include <QStringList>

// The rules of the address history, free of widgets.
namespace UrlHistory {

inline constexpr int MaxRows = 10;
inline constexpr QLatin1StringView StoreKey{"URLs"};

// "http://" in front of a text that has no "://" anywhere; any other text as it is.
QString normalize(const QString& text);

// The rows of a stored history: every CR, LF or CR LF separates two rows. An empty value has
// no rows.
QStringList split(const QString& stored);

// The stored form of the rows: joined with a line feed, none after the last.
QString join(const QStringList& rows);

// The row equal to `url` apart from letter case, or -1.
qsizetype find(const QStringList& rows, const QString& url);

} // namespace UrlHistory
