// The address history's rules, free of widgets: recording an address, completing a typed
// address, and the stored form of the rows.
#include "history/UrlHistory.h"
#include "support/HistoryRows.h"

#include <QTest>

// Checks the address history's rules through static calls, with plain string lists as the only
// data. Every method ending in _data fills the table from which the test of the same name fetches
// its columns, so column names and types must match on both sides. Recording goes from rows and an
// address to new rows, a selected row and a flag; the other two tests compare text before and
// after conversion.
class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void record_data();
    void record();
    void normalize_data();
    void normalize();
    void storedForm_data();
    void storedForm();
};

// As used here, historyRows(a, b) gives rows a to b with both ends included, so historyRows(0, 9)
// is ten rows.
void TestHistory::record_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("added");

    const QString fresh = QStringLiteral("http://new.test/");
    QTest::newRow("first address") << QStringList{} << fresh << QStringList{fresh} << 0 << true;
    QTest::newRow("new address goes on top")
        << historyRows(0, 1) << fresh << (QStringList{fresh} + historyRows(0, 1)) << 0 << true;
    QTest::newRow("same address apart from case is selected where it is")
        << historyRows(0, 3) << QStringLiteral("HTTP://ROW2.TEST/") << historyRows(0, 3) << 2
        << false;
    QTest::newRow("the same address on top stays selected")
        << historyRows(0, 3) << historyRows(0, 0).first() << historyRows(0, 3) << 0 << false;
    // Only case is ignored in the comparison: the missing slash at the end makes this a different
    // address, though a server would treat both alike.
    QTest::newRow("an address that differs by more than case is new")
        << historyRows(0, 0) << QStringLiteral("http://row0.test")
        << (QStringList{"http://row0.test"} + historyRows(0, 0)) << 0 << true;
    QTest::newRow("the eleventh address drops the last row")
        << historyRows(0, 9) << fresh << (QStringList{fresh} + historyRows(0, 8)) << 0 << true;
    // With twelve rows it is row 9, the tenth, that goes, and not the last one: 1 new + 9 kept +
    // rows 10 and 11 makes twelve again.
    QTest::newRow("a longer history loses one row and keeps its length")
        << historyRows(0, 11) << fresh
        << (QStringList{fresh} + historyRows(0, 8) + historyRows(10, 11)) << 0 << true;
    // The search for a known address covers the whole list, beyond the tenth row too.
    QTest::newRow("a known address deep in a longer history is selected")
        << historyRows(0, 11) << historyRows(11, 11).first() << historyRows(0, 11) << 11 << false;
}

void TestHistory::record()
{
    QFETCH(QStringList, before);
    QFETCH(QString, url);
    QFETCH(QStringList, after);
    QFETCH(int, selected);
    QFETCH(bool, added);

    const UrlHistory::Recorded result = UrlHistory::record(before, url);
    QCOMPARE(result.rows, after);
    QCOMPARE(result.selected, qsizetype{selected});
    QCOMPARE(result.added, added);
}

void TestHistory::normalize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("loaded");

    QTest::newRow("bare host") << "example.test"
                               << "http://example.test";
    QTest::newRow("empty") << ""
                           << "http://";
    QTest::newRow("any scheme") << "ftp://example.test/"
                                << "ftp://example.test/";
    // The text "://" counts wherever it stands, so an address in the query is enough to keep the
    // prefix away.
    QTest::newRow(":// anywhere") << "example.test/?next=https://a.test"
                                  << "example.test/?next=https://a.test";
    QTest::newRow("no trimming") << " example.test "
                                 << "http:// example.test ";
    QTest::newRow("line feed inside a query") << "host/page?a\nb"
                                              << "http://host/page?ab";
    QTest::newRow("CR LF at the end") << "http://host/\r\n"
                                      << "http://host/";
    QTest::newRow("tabs around") << "\thttps://host/a\t"
                                 << "https://host/a";
    QTest::newRow("a break splitting the scheme") << "http:/\n/host"
                                                  << "http://host";
    QTest::newRow("only breaks") << "\r\n\t"
                                 << "http://";
    QTest::newRow("other controls stay") << "host/\x0B\x0C"
                                         << "http://host/\x0B\x0C";
}

void TestHistory::normalize()
{
    QFETCH(QString, typed);
    QFETCH(QString, loaded);
    QCOMPARE(UrlHistory::normalize(typed), loaded);
}

void TestHistory::storedForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("writtenBack");

    QTest::newRow("nothing stored") << "" << QStringList{} << "";
    QTest::newRow("one row") << "http://a.test/" << QStringList{"http://a.test/"}
                             << "http://a.test/";
    // CR LF has to count as one break, or an empty row would appear between b and c. Writing back
    // uses LF alone, which is why the third column differs from the first.
    QTest::newRow("CR, LF and CR LF each separate two rows")
        << "a\rb\r\nc\nd" << QStringList{"a", "b", "c", "d"} << "a\nb\nc\nd";
    QTest::newRow("an empty line is an empty row")
        << "a\n\nb" << QStringList{"a", "", "b"} << "a\n\nb";
}

void TestHistory::storedForm()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, rows);
    QFETCH(QString, writtenBack);
    QCOMPARE(UrlHistory::split(stored), rows);
    QCOMPARE(UrlHistory::join(rows), writtenBack);
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
