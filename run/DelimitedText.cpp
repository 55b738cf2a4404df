#include "run/DelimitedText.h"

namespace {

// Where the line end at `at` ends, LF or CRLF; `at` when no line ends there.
qsizetype afterLineEnd(QStringView text, qsizetype at)
{
    const QStringView rest = text.sliced(at);
    return rest.startsWith(u'\n') ? at + 1 : rest.startsWith(u"\r\n") ? at + 2 : at;
}

bool endsCell(QStringView text, qsizetype at, QChar delimiter)
{
    return at == text.size() || text[at] == delimiter || afterLineEnd(text, at) != at;
}

// The cell at `at`, which ends at its delimiter, its line end or the end of the text.
DelimitedCell readCell(QStringView text, qsizetype& at, QChar delimiter)
{
    DelimitedCell cell;
    if (at < text.size() && text[at] == u'"') {
        for (++at;;) {
            const qsizetype quote = text.indexOf(u'"', at);
            if (quote < 0) {
                cell.text += text.sliced(at);
                at = text.size();
                cell.fault = DelimitedCell::Fault::QuoteLeftOpen;
                return cell;
            }
            cell.text += text.sliced(at, quote - at);
            at = quote + 1;
            if (!text.sliced(at).startsWith(u'"'))
                break;
            cell.text += u'"';
            ++at;
        }
        if (!endsCell(text, at, delimiter))
            cell.fault = DelimitedCell::Fault::TextAfterQuote;
    }
    const qsizetype from = at;
    while (!endsCell(text, at, delimiter))
        ++at;
    cell.text += text.sliced(from, at - from);
    return cell;
}

} // namespace

bool passEmptyLines(QStringView text, qsizetype& at)
{
    while (afterLineEnd(text, at) != at)
        at = afterLineEnd(text, at);
    return at < text.size();
}

QChar delimiterOf(QStringView text)
{
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    qsizetype tabs = 0;
    bool quoted = false;
    for (qsizetype at = 0; at < text.size() && (quoted || afterLineEnd(text, at) == at); ++at) {
        const QChar c = text[at];
        // A doubled quote inside quoted text closes it and opens it again, which changes nothing.
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted) {
            commas += c == u',';
            semicolons += c == u';';
            tabs += c == u'\t';
        }
    }
    if (tabs > 0 && tabs >= commas && tabs >= semicolons)
        return u'\t';
    return semicolons > commas ? u';' : u',';
}

std::vector<DelimitedCell> readRecord(QStringView text, qsizetype& at, QChar delimiter)
{
    std::vector<DelimitedCell> cells;
    for (;;) {
        cells.push_back(readCell(text, at, delimiter));
        if (at == text.size() || text[at] != delimiter)
            break;
        ++at;
    }
    at = afterLineEnd(text, at);
    return cells;
}
