#include "prefs/Prefs.h"

#include "prefs/SqliteHandles.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

// The map is declared first so that at process end the database is released before it.
QHash<QString, QString> PrefsMap;
DatabaseHandle PrefsDatabase;
// The file was busy at open: its rows are not read yet, and nothing is written until they are,
// so that no write replaces rows this run never saw.
bool PrefsUnread = false;

constexpr char kCreateTable[] = "CREATE TABLE Pref (Key VARCHAR UNIQUE, Value VARCHAR)";
constexpr char kSelectAll[] = "SELECT Key,Value FROM Pref";
constexpr char kWriteOne[] = "INSERT OR REPLACE INTO Pref (Key, Value) VALUES (?,?)";

// Long enough to outlast another process's write, short enough not to freeze the window for long.
constexpr int kBusyTimeoutMs = 2000;

DatabaseHandle openWithBusyTimeout(const QString& filePath, int flags)
{
    DatabaseHandle database = openDatabase(filePath, flags);
    if (!database || sqlite3_busy_timeout(database.get(), kBusyTimeoutMs) != SQLITE_OK)
        return {};
    return database;
}

// Returns SQLITE_DONE when every row was read; the statement is gone when this returns, so the
// caller may close the database.
int selectAll(sqlite3* database, QHash<QString, QString>& rows)
{
    const StatementHandle select = prepareStatement(database, kSelectAll);
    if (!select)
        return sqlite3_errcode(database);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW)
        rows.insert(columnText(select.get(), 0), columnText(select.get(), 1));
    return result;
}

bool bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text64(statement, index, utf8.constData(),
                               static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

} // namespace

void PrefsOpen()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // If the folder cannot be made, creating the file fails below and the store starts empty.
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    PrefsOpenAt(folder.isEmpty() ? QString()
                                 : QDir(folder).filePath(QStringLiteral("Quilmar.pref")));
}

void PrefsOpenAt(const QString& filePath)
{
    PrefsMap = {};
    PrefsDatabase.reset();
    PrefsUnread = false;
    // SQLite would take an empty name as a private temporary database and keep nothing.
    if (filePath.isEmpty())
        return;

    if (QFileInfo::exists(filePath)) {
        PrefsDatabase = openWithBusyTimeout(filePath, SQLITE_OPEN_READWRITE);
        if (PrefsDatabase)
            PrefsLoadAll();
        return;
    }

    DatabaseHandle created =
        openWithBusyTimeout(filePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!created)
        return;
    // A failed table statement is ignored: the connection is kept and its writes fail. Nothing to
    // commit afterwards, the statement ran in its own automatic transaction.
    static_cast<void>(sqlite3_exec(created.get(), kCreateTable, nullptr, nullptr, nullptr));
    PrefsDatabase = std::move(created);
}

void PrefsLoadAll()
{
    if (!PrefsDatabase)
        return;
    QHash<QString, QString> rows;
    const int result = selectAll(PrefsDatabase.get(), rows);
    if (result == SQLITE_DONE) {
        PrefsMap = std::move(rows);
        PrefsUnread = false;
        return;
    }
    // Another process holds the file past the timeout: its rows are there, only not readable yet.
    // Keep the connection and write nothing until PrefsLoadPending has read them.
    const int primary = result & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        PrefsUnread = true;
        return;
    }
    // A plain SQL error means a real database that lacks our table: keep it, its writes fail on
    // their own. Anything else (not a database, damaged, unreadable) means we do not know what the
    // file holds, and a write could destroy it; so drop the connection and never write to the
    // file in this run.
    if (primary != SQLITE_ERROR)
        PrefsDatabase.reset();
}

bool PrefsPending()
{
    return PrefsDatabase && PrefsUnread;
}

bool PrefsLoadPending()
{
    if (!PrefsPending())
        return true;
    // One try that waits for nobody, so that a caller trying again later never freezes.
    if (sqlite3_busy_timeout(PrefsDatabase.get(), 0) != SQLITE_OK)
        return false;
    PrefsLoadAll();
    if (PrefsDatabase && sqlite3_busy_timeout(PrefsDatabase.get(), kBusyTimeoutMs) != SQLITE_OK)
        PrefsDatabase.reset(); // a connection that would never wait again could lose writes
    return !PrefsPending();
}

std::optional<QString> PrefsGetValue(const QString& key)
{
    const auto found = PrefsMap.constFind(key);
    if (found == PrefsMap.cend())
        return std::nullopt;
    return *found;
}

void PrefsSetValue(const QString& key, const QString& value)
{
    if (!PrefsDatabase || PrefsUnread)
        return;
    const StatementHandle write = prepareStatement(PrefsDatabase.get(), kWriteOne);
    if (!write || !bindText(write.get(), 1, key) || !bindText(write.get(), 2, value) ||
        sqlite3_step(write.get()) != SQLITE_DONE)
        return;
    PrefsMap.insert(key, value);
}

void PrefsClose()
{
    PrefsDatabase.reset();
    PrefsMap = {};
    PrefsUnread = false;
}
