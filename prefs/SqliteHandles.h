#pragma once

#include <QString>

#include <sqlite3.h>

#include <memory>

struct DatabaseCloser
{
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};

struct StatementFinalizer
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Null when SQLite refuses the file; the half-made handle SQLite returns then is closed here.
DatabaseHandle openDatabase(const QString& filePath, int flags);

// Null on failure; sqlite3_errcode(database) then tells why.
StatementHandle prepareStatement(sqlite3* database, const char* sql);

// The column as UTF-8 text, converted by SQLite whatever its storage class; null text for NULL.
QString columnText(sqlite3_stmt* statement, int column);
