#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

// A table of values for playing a script once per row: CSV or tab-separated text. UTF-8, LF or
// CRLF line ends; the delimiter is "," ";" or tab, whichever the header line holds most. Cells
// may be quoted as CSV quotes them. The header's cells are trimmed, the values are not: a value
// may start with a space, and an empty cell is an empty value given on purpose. A line with
// nothing on it, at the end too, is passed over: it is no row, and the rows under it are
// numbered without it.
struct ValuesTable
{
    // The variables the header names, each written with its "$" ("email" and "$email" both
    // give "$email"), in the header's order.
    QStringList variables;
    struct Row
    {
        int number = 0;                 // from 1, the first row under the header
        QHash<QString, QString> values; // by variable as in `variables`; empty when `error` is set
        QString error; // why the row cannot be played, its row and column named; empty when it can
    };
    std::vector<Row> rows;
};

// Reads a values table from the bytes of its file. Why the whole table cannot be used (not UTF-8,
// no header, a header cell that names no variable, a variable named twice, a quote not closed),
// its row and column named, instead. A row that cannot be played (too few or too many cells, a
// cell with a line break or another control character) is kept, with why.
std::variant<ValuesTable, QString> readValuesTable(QByteArrayView bytes);
