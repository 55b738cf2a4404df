/*
 * Turns the outcome of reading a script into the text told to the user: at most one heading,
 * chosen with holdsCall, then a line for each problem.
 */
#include "window/ReadReport.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

bool holdsCall(const ReadScript& read)
{
    return std::any_of(read.rows.begin(), read.rows.end(),
                       [](const ScriptRow& row) { return std::holds_alternative<StepRow>(row); });
}

QString readReport(const ReadScript& read, const QString& source)
{
    QStringList lines;
    // Page rows alone with two problems give three lines: the "no QEV call that could be read"
    // heading and both reasons.
    if (!holdsCall(read))
        lines.append(
            read.problems.empty()
                ? u"%1 holds no QEV call that sets, ticks, clicks or reads a field."_s.arg(source)
                : u"%1 holds no QEV call that could be read:"_s.arg(source));
    else if (!read.problems.empty())
        lines.append(u"These calls could not be read and were left out:"_s);
    for (const ReadProblem& problem : read.problems)
        lines.append(u"line %1: %2"_s.arg(problem.line).arg(problem.reason));
    return lines.join(u'\n');
}
