/*
 * Builds the document from the inside out: run, scripts, rows and steps each make one object of
 * their own fields and an array of the level below. Arrays keep the report's order, while
 * QJsonObject sorts its keys, so the order of fields written here does not show in the output.
 */
#include "run/JsonReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// Readers test for null more easily than for an empty text.
QJsonValue textOrNull(const QString& text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// The key "fix" is there for a step without a fix too, holding null, so a reader need not test
// whether it exists.
QJsonValue fixJson(const std::optional<ReportedFix>& fix)
{
    if (!fix)
        return QJsonValue::Null;
    return QJsonObject{{u"text"_s, fix->text}, {u"evidence"_s, fix->evidence}};
}

QJsonObject stepJson(const StepOutcome& step)
{
    // An empty reason stays an empty text, unlike an empty error. A step without a time gets null
    // and not 0, which would read as a measured time.
    return QJsonObject{
        {u"line"_s, step.line},
        {u"text"_s, step.text},
        {u"verdict"_s, verdictWords(step.verdict)},
        {u"reason"_s, step.reason},
        {u"fix"_s, fixJson(step.fix)},
        {u"ms"_s, step.ms ? QJsonValue(*step.ms) : QJsonValue(QJsonValue::Null)},
    };
}

QJsonObject rowJson(const RowReport& row)
{
    QJsonArray steps;
    for (const StepOutcome& step : row.steps)
        steps.append(stepJson(step));
    return QJsonObject{
        {u"row"_s, row.row},
        {u"steps"_s, steps},
        {u"summary"_s, row.summary},
        {u"error"_s, textOrNull(row.error)},
        {u"dialogs"_s, QJsonArray::fromStringList(row.dialogs)},
        {u"ms"_s, row.ms},
    };
}

QJsonObject scriptJson(const ScriptReport& script)
{
    QJsonArray rows;
    for (const RowReport& row : script.rows)
        rows.append(rowJson(row));
    return QJsonObject{
        {u"script"_s, script.script},
        {u"page"_s, script.page},
        {u"error"_s, textOrNull(script.error)},
        {u"rows"_s, rows},
    };
}

} // namespace

QByteArray jsonReport(const RunReport& report)
{
    QJsonArray scripts;
    for (const ScriptReport& script : report.scripts)
        scripts.append(scriptJson(script));
    const QJsonObject document{
        {u"command"_s, report.command},
        {u"page"_s, textOrNull(report.page)},
        {u"scripts"_s, scripts},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}
