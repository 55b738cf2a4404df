// The preference store on real files in a temporary folder: creation, round trips, files it must
// leave alone, and writes against read-only files and other connections' locks.
#include "prefs/Prefs.h"
#include "prefs/SqliteHandles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

// Drives the preference store through its free functions and checks each outcome twice: through
// PrefsGetValue, which shows what the store answers, and through a separate SQLite connection or
// the raw bytes, which show what reached the disk. The store is shared state across tests, so
// every test starts on a path in a fresh folder and cleanup closes the store before that folder
// goes. Where a test closes and reopens the store, the second read has to come from the file. The
// lock tests let another connection hold the database while the store opens or writes.
const QString kUrls = QStringLiteral("URLs");
const QString kFileName = QStringLiteral("Quilmar.pref");
// Compared character for character with the text in sqlite_master, which keeps the statement as it
// was written, so even a change of spacing in the store's own statement fails the test.
constexpr char kCreateTable[] = "CREATE TABLE Pref (Key VARCHAR UNIQUE, Value VARCHAR)";
// Serves as both user and group id: root hands the files to it and then switches to it. It has to
// differ from 0, because root is not held back by permission bits.
constexpr uid_t kOrdinaryUser = 65534;

// Column 0 of every row, through a connection of its own; an error shows up as a row of its own.
QStringList queryTexts(const QString& filePath, const char* sql)
{
    // Without the create flag a missing file stays missing and gives the row "cannot open". The
    // connection is declared before the statement, so the statement is finalised first, as SQLite
    // wants before a close.
    const DatabaseHandle database = openDatabase(filePath, SQLITE_OPEN_READONLY);
    if (!database)
        return {QStringLiteral("cannot open")};
    const StatementHandle statement = prepareStatement(database.get(), sql);
    if (!statement)
        return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(database.get()))};
    QStringList texts;
    int result = SQLITE_ROW;
    // Rows read before an error are kept and the error text is appended, so a query that breaks
    // off halfway cannot compare equal to the expected rows.
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW)
        texts << columnText(statement.get(), 0);
    if (result != SQLITE_DONE)
        texts << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(database.get()));
    return texts;
}

bool execSql(const QString& filePath, const char* sql)
{
    // Creates the file if it is missing. The SQL may hold several statements separated by
    // semicolons; sqlite3_exec runs them in order and stops at the first that fails, which gives
    // false here.
    const DatabaseHandle database =
        openDatabase(filePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    return database && sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QByteArray fileBytes(const QString& filePath)
{
    // A failed open returns a marker instead of an empty array, so an unreadable file is not
    // mistaken for an empty one.
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString& filePath, const QByteArray& bytes)
{
    // Opening for writing truncates what was there. With no bytes the write returns 0, which
    // equals the size, so the result is an empty file and true; the "empty file" row depends on
    // that.
    QFile file(filePath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes file permissions hold for a test run as root by switching to an ordinary user id for
// the scope; run as an ordinary user it changes nothing.
class OrdinaryUserScope
{
public:
    // Only the effective id changes; the real id stays root, which is what lets the destructor
    // switch back. If seteuid fails the process is still root and m_switched is false, so the user
    // of this class has to check geteuid() again.
    OrdinaryUserScope()
        : m_switched(geteuid() == 0 && seteuid(kOrdinaryUser) == 0)
    {
    }
    ~OrdinaryUserScope()
    {
        // Going on without root would make later tests run under the wrong user, so the run is
        // aborted.
        if (m_switched && seteuid(0) != 0)
            qFatal("cannot return to the root user id");
    }
    // A copy would switch back to root a second time, possibly while another scope still counts on
    // the ordinary id.
    OrdinaryUserScope(const OrdinaryUserScope&) = delete;
    OrdinaryUserScope& operator=(const OrdinaryUserScope&) = delete;

private:
    bool m_switched;
};

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so rows do not see
// one another's files. A failed check returns from the test function at once; whatever must be
// undone therefore sits in cleanup or in a scope guard.
class TestPrefs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingFileIsCreatedEmpty();
    void openUsesConfigFolder();
    void sameKeyTwiceKeepsOneRow();
    void valueRoundTrip_data();
    void valueRoundTrip();
    void otherKeysLoadedAndKept();
    void foreignFileLeftAlone_data();
    void foreignFileLeftAlone();
    void readOnlyStoreKeepsOldValue_data();
    void readOnlyStoreKeepsOldValue();
    void lockPastTimeoutKeepsOldValue();
    void lockAtOpenKeepsStoredValue();
    void briefLockDoesNotLoseWrite();
    void unopenableFileIgnoresWrites();

private:
    std::unique_ptr<QTemporaryDir> m_dir; // a fresh folder for every test
    QString m_path;                       // the store's file in it
};

void TestPrefs::initTestCase()
{
    // Sends the standard locations to test folders, so that PrefsOpen, which takes no path, does
    // not touch the real preferences of whoever runs the tests.
    QStandardPaths::setTestModeEnabled(true);
}

void TestPrefs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Only a name so far: no file exists until the store or a test creates one, which
    // missingFileIsCreatedEmpty relies on.
    m_path = m_dir->filePath(kFileName);
}

void TestPrefs::cleanup()
{
    // Also runs after a test that failed with the store open, and after tests that closed it
    // themselves, so closing twice has to be harmless. It comes first so that the file is no
    // longer in use when its folder is removed.
    PrefsClose();
    m_dir.reset();
}

void TestPrefs::missingFileIsCreatedEmpty()
{

    PrefsOpenAt(m_path);
    QVERIFY(!PrefsGetValue(kUrls).has_value());
    QCOMPARE(queryTexts(m_path, "SELECT sql FROM sqlite_master WHERE type='table'"),
             QStringList{QString::fromLatin1(kCreateTable)});
    QCOMPARE(queryTexts(m_path, "SELECT COUNT(*) FROM Pref"), QStringList{QStringLiteral("0")});
}

void TestPrefs::openUsesConfigFolder()
{
    // Test mode puts the configuration folder under HOME; a fresh HOME shows it being created.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // qgetenv gives an empty array both for an unset variable and for an empty one; this flag
    // keeps the two apart when HOME is put back.
    const bool hadHome = qEnvironmentVariableIsSet("HOME");
    const QByteArray oldHome = qgetenv("HOME");
    // A guard, because the checks below return early on failure and would otherwise leave HOME
    // pointing to a deleted folder for the tests that follow.
    const auto restoreHome = qScopeGuard([&] {
        if (hadHome)
            qputenv("HOME", oldHome);
        else
            qunsetenv("HOME");
    });
    qputenv("HOME", QFile::encodeName(home.path()));

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Stops the test before anything is written if the configuration folder does not lie under the
    // scratch HOME.
    QVERIFY2(folder.startsWith(home.path() + u'/'), qPrintable(folder));
    QVERIFY(!QFileInfo::exists(folder));

    PrefsOpen();
    PrefsSetValue(kUrls, QStringLiteral("http://a.example/"));
    QCOMPARE(queryTexts(QDir(folder).filePath(kFileName), "SELECT Value FROM Pref"),
             QStringList{QStringLiteral("http://a.example/")});
}

void TestPrefs::sameKeyTwiceKeepsOneRow()
{

    PrefsOpenAt(m_path);
    PrefsSetValue(kUrls, QStringLiteral("first"));
    PrefsSetValue(kUrls, QStringLiteral("second"));
    QCOMPARE(PrefsGetValue(kUrls), QStringLiteral("second"));
    // There is no WHERE clause, so a second row for the key would show up as a second string.
    QCOMPARE(queryTexts(m_path, "SELECT Key || '=' || Value FROM Pref"),
             QStringList{QStringLiteral("URLs=second")});

    PrefsClose();
    PrefsOpenAt(m_path);
    QCOMPARE(PrefsGetValue(kUrls), QStringLiteral("second"));
}

void TestPrefs::valueRoundTrip_data()
{
    // Each value has to come back unchanged from the store, from the table and after a reopen.
    QTest::addColumn<QString>("value");
    QTest::newRow("CR, LF and CR LF") << QStringLiteral("a\rb\nc\r\nd");
    QTest::newRow("line endings at the edges") << QStringLiteral("\r\nhttp://a.example/\n\r");
    // Empty is still a stored value: an optional without a value does not compare equal to an
    // empty string, so losing the row would show.
    QTest::newRow("empty") << QStringLiteral("");
    QTest::newRow("quotes and SQL") << QStringLiteral("x'); DROP TABLE Pref; --\"");
    QTest::newRow("non-Latin and beyond 16 bits") << QStringLiteral("Zürich 東京 \U0001F600");
    // The length 3 is needed: without it the conversion would stop at the NUL and the test would
    // store just "a".
    QTest::newRow("NUL inside") << QString::fromUtf8("a\0b", 3);
}

void TestPrefs::valueRoundTrip()
{
    QFETCH(QString, value);

    PrefsOpenAt(m_path);
    PrefsSetValue(kUrls, value);
    QCOMPARE(PrefsGetValue(kUrls), value);
    QCOMPARE(queryTexts(m_path, "SELECT Value FROM Pref WHERE Key='URLs'"), QStringList{value});
    // Checks the storage class of both columns in one string: "texttext" means that key and value
    // were stored as text, while a blob value would give "textblob".
    QCOMPARE(queryTexts(m_path, "SELECT typeof(Key) || typeof(Value) FROM Pref"),
             QStringList{QStringLiteral("texttext")});

    PrefsClose();
    PrefsOpenAt(m_path);
    QCOMPARE(PrefsGetValue(kUrls), value);
}

// VARCHAR gives the column text affinity, which leaves blobs as they are, so Zoom really is stored
// as a blob. The two writes to URLs cover replacing a row that came from the file and then one the
// store wrote itself. Zoom still being a blob afterwards shows that saving one key did not write
// the others back as text.
void TestPrefs::otherKeysLoadedAndKept()
{
    // Zoom is stored as a blob: the store reads every value back as text.
    QVERIFY(execSql(
        m_path, "CREATE TABLE Pref (Key VARCHAR UNIQUE, Value VARCHAR);"
                "INSERT INTO Pref VALUES ('Window', 'maximised'), ('Zoom', CAST('125' AS BLOB)),"
                " ('URLs', 'http://a.example/');"));

    PrefsOpenAt(m_path);
    QCOMPARE(PrefsGetValue(QStringLiteral("Window")), QStringLiteral("maximised"));
    QCOMPARE(PrefsGetValue(QStringLiteral("Zoom")), QStringLiteral("125"));
    QCOMPARE(PrefsGetValue(kUrls), QStringLiteral("http://a.example/"));

    PrefsSetValue(kUrls, QStringLiteral("http://b.example/"));
    PrefsSetValue(kUrls, QStringLiteral("http://c.example/"));
    QCOMPARE(
        queryTexts(m_path, "SELECT Key || '=' || Value || ':' || typeof(Value) FROM Pref"
                           " ORDER BY Key"),
        (QStringList{QStringLiteral("URLs=http://c.example/:text"),
                     QStringLiteral("Window=maximised:text"), QStringLiteral("Zoom=125:blob")}));
}

void TestPrefs::foreignFileLeftAlone_data()
{
    // A row with SQL builds its file as a database; a row without SQL writes the bytes as they
    // are.
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text") << QByteArray() << QByteArray("URLs=http://a.example/\nZoom=125\n");
    // The length 16 takes in the NUL that ends SQLite's header string. The file thus starts like a
    // database and turns to garbage after that, 16 + 4096 = 4112 bytes in all.
    QTest::newRow("damaged database")
        << QByteArray() << QByteArray("SQLite format 3\0", 16) + QByteArray(4096, '\x5a');
    QTest::newRow("database without Pref table")
        << QByteArray("CREATE TABLE Other (x); INSERT INTO Other VALUES ('kept');") << QByteArray();
    // SQLite accepts a file of zero bytes as an empty database, so the store could create its
    // table here without an error. Unlike a missing file, though, an existing empty one has to
    // stay empty.
    QTest::newRow("empty file") << QByteArray() << QByteArray();
}

void TestPrefs::foreignFileLeftAlone()
{
    QFETCH(QByteArray, sql);
    QFETCH(QByteArray, bytes);
    if (sql.isEmpty())
        QVERIFY(writeFile(m_path, bytes));
    else
        QVERIFY(execSql(m_path, sql.constData()));
    const QByteArray before = fileBytes(m_path);

    PrefsOpenAt(m_path);
    QVERIFY(!PrefsGetValue(kUrls).has_value());
    PrefsSetValue(kUrls, QStringLiteral("http://b.example/"));
    QVERIFY(!PrefsGetValue(kUrls).has_value());
    // Closed before the comparison, so that anything written as late as the close would be noticed
    // too.
    PrefsClose();

    QCOMPARE(fileBytes(m_path), before);
}

void TestPrefs::readOnlyStoreKeepsOldValue_data()
{
    // Octal modes. In the second row the file itself is writable, but SQLite's default rollback
    // journal is a new file beside the database, which a 0555 folder does not allow.
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");
    QTest::newRow("read-only file") << 0444 << 0700;
    QTest::newRow("read-only folder") << 0644 << 0555;
}

void TestPrefs::readOnlyStoreKeepsOldValue()
{
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    PrefsOpenAt(m_path);
    PrefsSetValue(kUrls, QStringLiteral("old"));
    PrefsClose();
    const QByteArray before = fileBytes(m_path);

    const QByteArray folderName = QFile::encodeName(m_dir->path());
    const QByteArray fileName = QFile::encodeName(m_path);
    // As root, both are handed to the ordinary user so that the owner bits of the modes apply to
    // it; QTemporaryDir makes a folder that only its owner may enter.
    if (geteuid() == 0) {
        QCOMPARE(chown(folderName.constData(), kOrdinaryUser, kOrdinaryUser), 0);
        QCOMPARE(chown(fileName.constData(), kOrdinaryUser, kOrdinaryUser), 0);
    }
    // Set up before the modes change, so that a failure or a skip also leaves a folder whose
    // contents can be deleted. It outlives the inner block and thus runs after the return to root.
    const auto restoreFolder = qScopeGuard([&] { chmod(folderName.constData(), 0700); });
    QCOMPARE(chmod(fileName.constData(), static_cast<mode_t>(fileMode)), 0);
    QCOMPARE(chmod(folderName.constData(), static_cast<mode_t>(folderMode)), 0);
    {
        const OrdinaryUserScope ordinaryUser;
        if (geteuid() == 0)
            QSKIP("cannot leave the root user id, so permissions would not hold");
        // The folder's parents may be closed to the ordinary user. The store would then fail for a
        // reason other than the one under test, so the row is skipped.
        QFile reachable(m_path);
        if (!reachable.open(QIODevice::ReadOnly))
            QSKIP("the temporary folder is out of an ordinary user's reach");

        PrefsOpenAt(m_path);
        QCOMPARE(PrefsGetValue(kUrls), QStringLiteral("old"));
        PrefsSetValue(kUrls, QStringLiteral("new"));
        QCOMPARE(PrefsGetValue(kUrls), QStringLiteral("old"));
        // Closed while still the ordinary user, so that no part of the store's work on this file
        // runs with root's rights.
        PrefsClose();
    }
    QCOMPARE(fileBytes(m_path), before);
}

// The lock is held by this same thread, so it cannot go away while PrefsSetValue waits: the call
// has to give up after its timeout, and the value in memory must stay in step with the file. The
// rollback comes before the final query, which could not read past an exclusive lock.
void TestPrefs::lockPastTimeoutKeepsOldValue()
{
    PrefsOpenAt(m_path);
    PrefsSetValue(kUrls, QStringLiteral("old"));

    const DatabaseHandle other = openDatabase(m_path, SQLITE_OPEN_READWRITE);
    QVERIFY(other);
    QCOMPARE(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PrefsSetValue(kUrls, QStringLiteral("new"));
    QCOMPARE(PrefsGetValue(kUrls), QStringLiteral("old"));
    QCOMPARE(sqlite3_exec(other.get(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);

    QCOMPARE(queryTexts(m_path, "SELECT Value FROM Pref"), QStringList{QStringLiteral("old")});
}

void TestPrefs::lockAtOpenKeepsStoredValue()
{
    PrefsOpenAt(m_path);
    PrefsSetValue(kUrls, QStringLiteral("stored"));
    PrefsClose();

    // The store could not read the file, so a write later in the run would replace the stored
    // value with one built from nothing.
    const DatabaseHandle other = openDatabase(m_path, SQLITE_OPEN_READWRITE);
    QVERIFY(other);
    QCOMPARE(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PrefsOpenAt(m_path);
    // Released before the write, so the lock is no longer what stops it: the store itself has to
    // refuse, having failed to load the file.
    QCOMPARE(sqlite3_exec(other.get(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    QVERIFY(!PrefsGetValue(kUrls).has_value());
    PrefsSetValue(kUrls, QStringLiteral("new"));
    QVERIFY(!PrefsGetValue(kUrls).has_value());

    QCOMPARE(queryTexts(m_path, "SELECT Value FROM Pref"), QStringList{QStringLiteral("stored")});
}

void TestPrefs::briefLockDoesNotLoseWrite()
{
    PrefsOpenAt(m_path);
    PrefsSetValue(kUrls, QStringLiteral("old"));

    // The store's write blocks this thread while it waits, so the lock lives on another one.
    std::promise<bool> lockTaken;
    std::future<bool> lockHeld = lockTaken.get_future();
    bool committed = false;
    // The lambda refers to locals declared above it. The thread joins when it is destroyed, and
    // being declared last it is destroyed first, so those locals outlive it even when a check
    // returns early.
    std::jthread otherProcess([&] {
        const DatabaseHandle other = openDatabase(m_path, SQLITE_OPEN_READWRITE);
        const bool locked = other && sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr,
                                                  nullptr) == SQLITE_OK;
        // Set before the early return as well, because the test thread blocks on this answer and
        // would otherwise wait on a lock that was never taken.
        lockTaken.set_value(locked);
        if (!locked)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        committed = sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    // Makes sure the lock is in place before the store starts to write.
    QVERIFY(lockHeld.get());

    QElapsedTimer waited;
    waited.start();
    PrefsSetValue(kUrls, QStringLiteral("new"));
    // The lock lasts at least 300 ms, but the clock starts a little after it was taken. If this
    // thread wakes 40 ms late it still waits about 260 ms, and the bound of 200 leaves room for
    // that.
    QCOMPARE_GE(waited.elapsed(), 200); // the write met the lock and waited for it
    QCOMPARE(PrefsGetValue(kUrls), QStringLiteral("new"));
    // Joining first makes it sound to read committed, which the other thread writes without any
    // lock.
    otherProcess.join();
    QVERIFY(committed);

    QCOMPARE(queryTexts(m_path, "SELECT Value FROM Pref"), QStringList{QStringLiteral("new")});
}

void TestPrefs::unopenableFileIgnoresWrites()
{
    const QString& earlierPath = m_path;
    const QString plainFile = m_dir->filePath(QStringLiteral("plain"));
    QVERIFY(writeFile(plainFile, "not a folder"));
    // A store opened before must be forgotten, not written through.
    PrefsOpenAt(earlierPath);
    PrefsSetValue(kUrls, QStringLiteral("earlier"));

    // A regular file stands where the folder should be, so this path can be neither opened nor
    // created. The checks at the end show that the write reached neither that file nor the store
    // opened earlier.
    PrefsOpenAt(QDir(plainFile).filePath(kFileName));
    QVERIFY(!PrefsGetValue(kUrls).has_value());
    PrefsSetValue(kUrls, QStringLiteral("new"));
    QVERIFY(!PrefsGetValue(kUrls).has_value());

    QCOMPARE(fileBytes(plainFile), QByteArray("not a folder"));
    QCOMPARE(queryTexts(earlierPath, "SELECT Value FROM Pref"),
             QStringList{QStringLiteral("earlier")});
}

QTEST_GUILESS_MAIN(TestPrefs)
#include "tst_prefs.moc"
