/*
 * Wraps SQLite's open, prepare and column calls so that each handle has an owner before its result
 * code is checked, and text arrives as QString.
 */
#include "prefs/SqliteHandles.h"

#include <QByteArray>

DatabaseHandle openDatabase(const QString& filePath, int flags)
{
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(filePath.toUtf8().constData(), &raw, flags, nullptr);
    DatabaseHandle database(raw);
    if (result != SQLITE_OK)
        return {};
    return database;
}

StatementHandle prepareStatement(sqlite3* database, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
    StatementHandle statement(raw);
    if (result != SQLITE_OK)
        return {};
    return statement;
}

QString columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // Asked for after the text, since that call may convert the value: the length is then that of
    // the UTF-8 form.
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}
