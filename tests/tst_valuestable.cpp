// What a values table's bytes read as: the header's variables and each row's values, a row that
// cannot be played marked with its place and never its values, and a table that cannot be used
// at all refused with why.
#include "run/ValuesTable.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every faulty cell below holds it: no error may show it.
constexpr auto kSecret = "s3cret";

// Why the table was refused; empty when it was read.
QString refusal(const std::variant<ValuesTable, QString>& read)
{
    // get_if gives null when the variant holds a table, so a table that was read comes back as an
    // empty string.
    const auto* error = std::get_if<QString>(&read);
    return error ? *error : QString();
}

// A row's values in the header's order.
QStringList valuesInOrder(const ValuesTable& table, const ValuesTable::Row& row)
{
    QStringList values;
    for (const QString& variable : table.variables)
        values << row.values.value(variable, u"<none>"_s);
    return values;
}

} // namespace

// Each pair of slots covers one outcome of readValuesTable(): a table whose rows can all be
// played, a table with some rows marked by an error, and a refusal, where the variant holds the
// reason instead of a table.
class TestValuesTable : public QObject
{
    Q_OBJECT
private slots:
    void readsValues_data();
    void readsValues();
    void marksRowsItCannotPlay_data();
    void marksRowsItCannotPlay();
    void refusesTables_data();
    void refusesTables();
};

void TestValuesTable::readsValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QList<QStringList>>("rows"); // each row's values in the header's order

    // Variables carry their $ even where the header leaves it out: the cell "email" becomes
    // $email.
    const QStringList emailName{u"$email"_s, u"$name"_s};
    const QList<QStringList> annBob{{u"ann@x.test"_s, u"Ann"_s}, {u"bob@x.test"_s, u"Bob"_s}};
    QTest::newRow("commas") << QByteArray("email,name\nann@x.test,Ann\nbob@x.test,Bob\n")
                            << emailName << annBob;
    QTest::newRow("no line end at the end")
        << QByteArray("email,name\nann@x.test,Ann\nbob@x.test,Bob") << emailName << annBob;
    QTest::newRow("CRLF") << QByteArray("email,name\r\nann@x.test,Ann\r\nbob@x.test,Bob\r\n")
                          << emailName << annBob;
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // joined up, the "e" of "email" would become part of \xBF.
    QTest::newRow("a byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                     "email,name\nann@x.test,Ann\nbob@x.test,Bob\n")
                                       << emailName << annBob;
    // A header alone is a usable table with zero rows, not a refusal.
    QTest::newRow("no rows") << QByteArray("email,name\n") << emailName << QList<QStringList>();
    // The $ is added where the name lacks one, so $email and $$count stay as written.
    QTest::newRow("names with their $, a global one too")
        << QByteArray("$email,$$count\na,1\n") << QStringList{u"$email"_s, u"$$count"_s}
        << QList<QStringList>{{u"a"_s, u"1"_s}};
    QTest::newRow("a global and a local are two variables")
        << QByteArray("$x,$$x\n1,2\n") << QStringList{u"$x"_s, u"$$x"_s}
        << QList<QStringList>{{u"1"_s, u"2"_s}};
    QTest::newRow("header cells trimmed, letter case kept")
        << QByteArray(" Email ,  $Name \na,b\n") << QStringList{u"$Email"_s, u"$Name"_s}
        << QList<QStringList>{{u"a"_s, u"b"_s}};
    // Trimming also reaches inside the quotes: the quoted " $name " gives $name.
    QTest::newRow("quoted header cells") << QByteArray("\"email\";\" $name \"\na;b\n") << emailName
                                         << QList<QStringList>{{u"a"_s, u"b"_s}};

    // The delimiter is the header's; the others are characters of the values.
    QTest::newRow("semicolons") << QByteArray("email;name\nann@x.test;Ann, Jr.\n") << emailName
                                << QList<QStringList>{{u"ann@x.test"_s, u"Ann, Jr."_s}};
    // The quotes around A are plain characters, since the cell starts with "Ann" and not with a
    // quote.
    QTest::newRow("tabs") << QByteArray("email\tname\nann@x.test\tAnn; Jr., \"A\"\n") << emailName
                          << QList<QStringList>{{u"ann@x.test"_s, u"Ann; Jr., \"A\""_s}};
    // A header of one cell has no delimiter to show, so the semicolon in "a;b" doesn't split the
    // row.
    QTest::newRow("one column takes commas")
        << QByteArray("note\na;b\n") << QStringList{u"$note"_s} << QList<QStringList>{{u"a;b"_s}};

    // Inside a quoted cell two quotes stand for one. In the second row, four quotes are the outer
    // pair around one doubled quote, giving one character; six give two.
    QTest::newRow("quoted cells with the delimiter and doubled quotes")
        << QByteArray("email,name\n\"a,b@x.test\",\"say \"\"hi\"\"\"\n\"\"\"\",\"\"\"\"\"\"\n")
        << emailName
        << QList<QStringList>{{u"a,b@x.test"_s, u"say \"hi\""_s}, {u"\""_s, u"\"\""_s}};
    QTest::newRow("quoted cells before CRLF and at the end")
        << QByteArray("email,name\r\n\"a\",\"b\"\r\n\"c\",\"d\"") << emailName
        << QList<QStringList>{{u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}};
    // A quote opens a quoted cell when it is the cell's first character; after the 5 it is part of
    // the value.
    QTest::newRow("a quote inside an unquoted cell")
        << QByteArray("size\n5\" screen\n") << QStringList{u"$size"_s}
        << QList<QStringList>{{u"5\" screen"_s}};
    // The delimiter at the end of the row opens a third cell, so this line has three empty cells
    // and matches the header's count.
    QTest::newRow("empty cells, quoted or not")
        << QByteArray("a,b,c\n,\"\",\n") << QStringList{u"$a"_s, u"$b"_s, u"$c"_s}
        << QList<QStringList>{{QString(), QString(), QString()}};
    // The second cell starts with a space, so its quotes open nothing and stay in the value along
    // with the spaces around them.
    QTest::newRow("values keep their spaces")
        << QByteArray("email,name\n  a , \" b \"\n") << emailName
        << QList<QStringList>{{u"  a "_s, u" \" b \""_s}};
    QTest::newRow("UTF-8 values") << QByteArray("name\nZo\xC3\xAB \xF0\x9F\x98\x80\n")
                                  << QStringList{u"$name"_s} << QList<QStringList>{{u"Zoë 😀"_s}};

    // Only a line with nothing on it is passed over: spaces are a value.
    QTest::newRow("empty lines") << QByteArray("\n\nemail,name\n\nann@x.test,Ann\n\n\n"
                                               "bob@x.test,Bob\n\n")
                                 << emailName << annBob;
    QTest::newRow("empty lines with CRLF")
        << QByteArray("\r\nemail,name\r\n\r\nann@x.test,Ann\r\nbob@x.test,Bob\r\n\r\n") << emailName
        << annBob;
    QTest::newRow("a line of spaces")
        << QByteArray("note\n\n \n") << QStringList{u"$note"_s} << QList<QStringList>{{u" "_s}};
}

void TestValuesTable::readsValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, variables);
    QFETCH(QList<QStringList>, rows);

    const std::variant<ValuesTable, QString> read = readValuesTable(bytes);
    const auto* table = std::get_if<ValuesTable>(&read);
    QVERIFY2(table, qPrintable(refusal(read)));
    QCOMPARE(table->variables, variables);
    // Compared before the loop: QCOMPARE leaves the function on a mismatch, so the index below
    // can't run past the table's rows.
    QCOMPARE(qsizetype(table->rows.size()), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ValuesTable::Row& row = table->rows[i];
        // Rows are numbered from 1 and by row, not by line: in the cases with empty lines the
        // numbers still run on without a gap.
        QCOMPARE(row.number, i + 1);
        QCOMPARE(row.error, QString());
        // With the sizes equal and each header variable looked up below, the row can hold no value
        // under some other name.
        QCOMPARE(row.values.size(), variables.size());
        QCOMPARE(valuesInOrder(*table, row), rows[i]);
    }
}

void TestValuesTable::marksRowsItCannotPlay_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("errors"); // each row's; empty for a row that can be played

    QTest::newRow("a short row") << QByteArray("a,b,c\n1,2,3\ns3cret,2\n")
                                 << QStringList{QString(),
                                                u"row 2: it has 2 cells, the header names 3"_s};
    QTest::newRow("a row of one cell")
        << QByteArray("a,b\ns3cret\n")
        << QStringList{u"row 1: it has 1 cell, the header names 2"_s};
    QTest::newRow("a long row") << QByteArray("a,b\ns3cret,2,3\n1,2\n")
                                << QStringList{u"row 1: it has 3 cells, the header names 2"_s,
                                               QString()};
    // The last semicolon starts one more, empty cell: "1;s3cret;" counts as three.
    QTest::newRow("a delimiter at the end")
        << QByteArray("a;b\n1;s3cret;\n")
        << QStringList{u"row 1: it has 3 cells, the header names 2"_s};
    QTest::newRow("rows numbered past empty lines")
        << QByteArray("a,b\n\n1,2\n\n\ns3cret\n")
        << QStringList{QString(), u"row 2: it has 1 cell, the header names 2"_s};

    // The row spans the lines of its quoted cell; the next row is read as it stands.
    QTest::newRow("a line break inside a quoted cell")
        << QByteArray("a,$email\n1,\"s3cret\nx\"\n2,y\n")
        << QStringList{u"row 1, column 2 ($email): the cell holds a line break"_s, QString()};
    QTest::newRow("CRLF inside a quoted cell")
        << QByteArray("a,b\r\n\"s3cret\r\n\",x\r\n2,y\r\n")
        << QStringList{u"row 1, column 1 ($a): the cell holds a line break"_s, QString()};
    // A lone CR doesn't end the row. It stays in the cell and is reported as a line break, not as
    // a control character.
    QTest::newRow("a CR without its LF")
        << QByteArray("a,b\n1,s3cret\rx\n")
        << QStringList{u"row 1, column 2 ($b): the cell holds a line break"_s};
    QTest::newRow("a bell") << QByteArray("a,b\n1,s3cret\x07\n")
                            << QStringList{u"row 1, column 2 ($b): the cell holds a control "
                                           "character (U+0007)"_s};
    // The length is given because QByteArray would otherwise stop at the NUL. The 11 bytes are "a"
    // and its line end, the six letters, the NUL, "x" and the last line end.
    QTest::newRow("NUL") << QByteArray("a\ns3cret\0x\n", 11)
                         << QStringList{u"row 1, column 1 ($a): the cell holds a control "
                                        "character (U+0000)"_s};
    // U+0085 takes two bytes in UTF-8, C2 85, so the control check has to look at decoded
    // characters and not at bytes.
    QTest::newRow("DEL and a C1 control")
        << QByteArray("a,b\ns3cret\x7F,1\n2,s3cret\xC2\x85\n")
        << QStringList{u"row 1, column 1 ($a): the cell holds a control character (U+007F)"_s,
                       u"row 2, column 2 ($b): the cell holds a control character (U+0085)"_s};
    QTest::newRow("a tab in a comma table, quoted or not")
        << QByteArray("a,b\n\"s3cret\t\",1\n1,s3cret\t\n")
        << QStringList{u"row 1, column 1 ($a): the cell holds a control character (U+0009)"_s,
                       u"row 2, column 2 ($b): the cell holds a control character (U+0009)"_s};
    // Quoting keeps the tab from splitting the cell, but a value still may not hold one, even
    // where the tab is the delimiter.
    QTest::newRow("a quoted tab in a tab table")
        << QByteArray("a\tb\n1\t\"s3cret\tx\"\n")
        << QStringList{u"row 1, column 2 ($b): the cell holds a control character (U+0009)"_s};
    // Even a single space after the closing quote counts as text, as the second row shows.
    QTest::newRow("text after a closing quote")
        << QByteArray("a,b\n\"s3cret\"x,1\n1,\"s3cret\" \n")
        << QStringList{u"row 1, column 1 ($a): text follows the cell's closing quote"_s,
                       u"row 2, column 2 ($b): text follows the cell's closing quote"_s};
    // This row has two faults, a line break in its cell and one cell too few. The count is the one
    // reported.
    QTest::newRow("the cell count before the cells")
        << QByteArray("a,b\n\"s3cret\n\"\n")
        << QStringList{u"row 1: it has 1 cell, the header names 2"_s};
}

void TestValuesTable::marksRowsItCannotPlay()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, errors);

    const std::variant<ValuesTable, QString> read = readValuesTable(bytes);
    const auto* table = std::get_if<ValuesTable>(&read);
    QVERIFY2(table, qPrintable(refusal(read)));
    QStringList found;
    for (const ValuesTable::Row& row : table->rows) {
        found << row.error;
        // The error was appended just above, so the list's size is this row's number counted from
        // 1.
        QCOMPARE(row.number, found.size());
        QVERIFY(!row.error.contains(QLatin1StringView(kSecret)));
        // A row has either values or an error: a marked row keeps none of the cells that could be
        // read.
        QCOMPARE(row.values.isEmpty(), !row.error.isEmpty());
    }
    QCOMPARE(found, errors);
}

void TestValuesTable::refusesTables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QString noHeader = u"it has no header line"_s;
    QTest::newRow("an empty file") << QByteArray() << noHeader;
    QTest::newRow("a byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << noHeader;
    // Lines that end in LF and in CRLF are both passed over while the header is looked for.
    QTest::newRow("empty lines alone") << QByteArray("\n\r\n\n") << noHeader;

    QTest::newRow("Latin-1 in the header")
        << QByteArray("caf\xE9\n1\n") << u"it is not UTF-8 text from line 1 on"_s;
    QTest::newRow("Latin-1 on line 3, inside a quoted cell")
        << QByteArray("a\n\"x\nZo\xEB\"\n") << u"it is not UTF-8 text from line 3 on"_s;

    QTest::newRow("an empty header cell")
        << QByteArray("a,,b\n1,2,3\n") << u"header, column 2: the cell is empty"_s;
    QTest::newRow("a header cell of spaces")
        << QByteArray("a,  \n1,2\n") << u"header, column 2: the cell is empty"_s;
    QTest::newRow("a delimiter at the header's end")
        << QByteArray("a;b;\n") << u"header, column 3: the cell is empty"_s;
    QTest::newRow("a name with a space")
        << QByteArray("email, e mail \n") << u"header, column 2: \"e mail\" is no variable name"_s;
    QTest::newRow("a $ alone") << QByteArray("$\n")
                               << u"header, column 1: \"$\" is no variable name"_s;
    QTest::newRow("a line break in a quoted header cell")
        << QByteArray("a,\"e\nmail\"\n") << u"header, column 2: the cell holds a line break"_s;
    QTest::newRow("text after a header cell's closing quote")
        << QByteArray("a,\"b\"c\n") << u"header, column 2: text follows the cell's closing quote"_s;
    // Names are compared once they have their $, so "email" and "$Email" clash. The message gives
    // the later spelling and points back to the first column.
    QTest::newRow("a variable named twice, letter case aside")
        << QByteArray("email,name,$Email\n")
        << u"header, column 3: $Email is named twice (also column 1)"_s;

    // How the delimiter was chosen shows in which cell is refused.
    QTest::newRow("a quoted comma does not count")
        << QByteArray("\"e,mail\";name\n") << u"header, column 1: \"e,mail\" is no variable name"_s;
    // One comma and one tab: the tab is taken, which leaves "email,name" as the first cell.
    QTest::newRow("a tab wins a tie") << QByteArray("email,name\tcity\n")
                                      << u"header, column 1: \"email,name\" is no variable name"_s;
    QTest::newRow("a comma wins a tie with a semicolon")
        << QByteArray("email;name,city\n")
        << u"header, column 1: \"email;name\" is no variable name"_s;

    // A quote left open takes the rest of the file: nothing after it can be read as rows.
    QTest::newRow("a quote left open in the header")
        << QByteArray("a,\"b\n1,2\n")
        << u"header, column 2: the quote that opens the cell is not "
           "closed"_s;
    // Row 1 has a cell too few, which would merely mark it, but the open quote refuses the whole
    // table. The empty line isn't counted, so the quote is in row 2.
    QTest::newRow("a quote left open in a row, after rows that cannot be played")
        << QByteArray("a,b\n1\n\n3,\"s3cret\n4,5\n")
        << u"row 2, column 2 ($b): the quote that opens the cell is not closed"_s;
    // Column 2 has no variable in the header, so the message names none. The open quote is
    // reported ahead of the wrong cell count.
    QTest::newRow("a quote left open past the header's columns")
        << QByteArray("a\n1,\"s3cret")
        << u"row 1, column 2: the quote that opens the cell is "
           "not closed"_s;
}

void TestValuesTable::refusesTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    // If a table were accepted, refusal() would give an empty string, which matches none of the
    // expected messages.
    QCOMPARE(refusal(readValuesTable(bytes)), error);
}

QTEST_GUILESS_MAIN(TestValuesTable)
#include "tst_valuestable.moc"
