#include "run/ValuesTable.h"

#include "run/DelimitedText.h"
#include "script/HostText.h"
#include "script/ScriptStep.h"
#include "script/Utf8Text.h"

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString QuoteLeftOpen = u"the quote that opens the cell is not closed"_s;
const QString TextAfterQuote = u"text follows the cell's closing quote"_s;

// Why `text` cannot be a cell's: it holds a line break or another control character; none when
// it can.
std::optional<QString> controlIn(QStringView text)
{
    for (const QChar c : text) {
        if (isLineBreak(c))
            return u"the cell holds a line break"_s;
        if (c.category() == QChar::Other_Control)
            return u"the cell holds a control character (U+%1)"_s.arg(
                QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
    }
    return std::nullopt;
}

QString headerPlace(qsizetype column)
{
    return u"header, column %1: "_s.arg(column);
}

// A data cell's place, with the variable of its column when the header names one.
QString cellPlace(int row, qsizetype column, const QStringList& variables)
{
    const QString place = u"row %1, column %2"_s.arg(row).arg(column);
    if (column > variables.size())
        return place + u": "_s;
    return place + u" ("_s + variables[column - 1] + u"): "_s;
}

// The variables the header names, in its order; why it names none, or one twice, instead.
std::variant<QStringList, QString> headerVariables(const std::vector<DelimitedCell>& header)
{
    QStringList variables;
    QHash<QString, qsizetype> columns; // by case-folded variable: names ignore letter case
    for (const DelimitedCell& cell : header) {
        const qsizetype column = variables.size() + 1;
        const QString place = headerPlace(column);
        if (cell.fault == DelimitedCell::Fault::TextAfterQuote)
            return place + TextAfterQuote;
        const QString name = cell.text.trimmed();
        if (name.isEmpty())
            return place + u"the cell is empty"_s;
        // Before the name is quoted in an error: a line break would split the error's line.
        if (const std::optional<QString> control = controlIn(name))
            return place + *control;
        const QString variable = name.startsWith(u'$') ? name : u'$' + name;
        if (!isVariable(variable))
            return place + u"\"%1\" is no variable name"_s.arg(name);
        const QString folded = variable.toCaseFolded();
        if (columns.contains(folded))
            return place + u"%1 is named twice (also column %2)"_s.arg(
                               variable, QString::number(columns.value(folded)));
        columns.insert(folded, column);
        variables << variable;
    }
    return variables;
}

// A data row: its values, or why it has none. The errors never hold a value, which may be a
// password.
ValuesTable::Row rowOf(const std::vector<DelimitedCell>& cells, const QStringList& variables,
                       int number)
{
    ValuesTable::Row row;
    row.number = number;
    if (std::ssize(cells) != variables.size()) {
        row.error = u"row %1: it has %2 %3, the header names %4"_s.arg(number)
                        .arg(cells.size())
                        .arg(cells.size() == 1 ? u"cell"_s : u"cells"_s)
                        .arg(variables.size());
        return row;
    }
    QHash<QString, QString> values;
    for (qsizetype column = 1; column <= variables.size(); ++column) {
        const DelimitedCell& cell = cells[column - 1];
        const QString place = cellPlace(number, column, variables);
        if (cell.fault == DelimitedCell::Fault::TextAfterQuote) {
            row.error = place + TextAfterQuote;
            return row;
        }
        if (const std::optional<QString> control = controlIn(cell.text)) {
            row.error = place + *control;
            return row;
        }
        values.insert(variables[column - 1], cell.text);
    }
    row.values = std::move(values);
    return row;
}

} // namespace

std::variant<ValuesTable, QString> readValuesTable(QByteArrayView bytes)
{
    const Utf8Text decoded = utf8Text(bytes);
    if (!decoded.error.isEmpty())
        return decoded.error;
    const QStringView text = decoded.text;
    qsizetype at = 0;
    if (!passEmptyLines(text, at))
        return u"it has no header line"_s;
    const QChar delimiter = delimiterOf(text.sliced(at));
    const std::vector<DelimitedCell> header = readRecord(text, at, delimiter);
    if (header.back().fault == DelimitedCell::Fault::QuoteLeftOpen)
        return headerPlace(std::ssize(header)) + QuoteLeftOpen;
    std::variant<QStringList, QString> variables = headerVariables(header);
    if (const QString* error = std::get_if<QString>(&variables))
        return *error;

    ValuesTable table;
    table.variables = std::get<QStringList>(std::move(variables));
    while (passEmptyLines(text, at)) {
        const int number = int(table.rows.size()) + 1;
        const std::vector<DelimitedCell> cells = readRecord(text, at, delimiter);
        if (cells.back().fault == DelimitedCell::Fault::QuoteLeftOpen)
            return cellPlace(number, std::ssize(cells), table.variables) + QuoteLeftOpen;
        table.rows.push_back(rowOf(cells, table.variables, number));
    }
    return table;
}
