#pragma once

#include <QString>
#include <QStringList>

// The rules of the address history, free of widgets.
namespace UrlHistory {

inline constexpr int MaxRows = 10;
inline constexpr QLatin1StringView StoreKey{"URLs"};

// The text without its tabs and line breaks, with "http://" in front when it has no "://"
// anywhere; nothing else is changed.
QString normalize(const QString& text);

// The rows of a stored history: every CR, LF or CR LF separates two rows. An empty value has
// no rows.
QStringList split(const QString& stored);

// The stored form of the rows: joined with a line feed, none after the last.
QString join(const QStringList& rows);

// The history after recording an address.
struct Recorded
{
    QStringList rows;
    qsizetype selected = 0; // the row to select
    bool added = false;     // false when a row equal to the address was there already
};

// Records `url` in `rows` (most recent first). A row equal to it apart from letter case is
// selected and the rows stay as they are. Otherwise it goes on top and, when that makes more
// than MaxRows rows, the row at index MaxRows goes: one row only, so that a longer history read
// from the store keeps its length.
Recorded record(QStringList rows, const QString& url);

} // namespace UrlHistory
