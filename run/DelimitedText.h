#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The records of delimited text, as CSV and tab-separated files write them. A record ends at LF
// or CRLF. A cell that starts with a quote is quoted: it may hold the delimiter and line breaks,
// and "" in it is one quote; a quote anywhere else is a character like any other.

struct DelimitedCell
{
    enum class Fault
    {
        None,
        TextAfterQuote, // more than the delimiter or the line end follows the closing quote
        QuoteLeftOpen,  // the text ends inside the cell's quote
    };
    QString text; // unquoted
    Fault fault = Fault::None;
};

// The delimiter the first line of `text` holds most often outside quoted text, of "," ";" and
// tab. A tab wins a tie, as a file is tab-separated only on purpose; else "," wins a tie, and a
// line that holds none.
QChar delimiterOf(QStringView text);

// Moves `at` past lines with nothing on them; whether a record starts there.
bool passEmptyLines(QStringView text, qsizetype& at);

// The cells of the record at `at`; `at` ends after its line end. When a quote is left open, the
// record ends with the cell it opens, at the end of the text.
std::vector<DelimitedCell> readRecord(QStringView text, qsizetype& at, QChar delimiter);
