/*
 * Turns the JSON messages of the page's listener into typed values. Each reader knows its message
 * by one key: a string under "type" marks a field report, a number under "submitted" or
 * "foreignFrame" one of the other two. Once "type" is there, missing or mistyped entries fall back
 * to defaults instead of rejecting the report.
 */
#include "recorder/FieldReport.h"

#include "pagescripts/FactsAnswer.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// An entry that is no string becomes an empty one, so those after it keep their positions; a value
// that is no array gives an empty list.
QStringList texts(const QJsonValue& value)
{
    QStringList list;
    const QJsonArray array = value.toArray();
    list.reserve(array.size());
    for (const QJsonValue& entry : array)
        list.append(entry.toString());
    return list;
}

// Empty unless the key holds a JSON number, which tells a message without the key from one that
// carries 0.
std::optional<int> number(const QJsonObject& message, QLatin1StringView key)
{
    const QJsonValue value = message.value(key);
    return value.isDouble() ? std::optional(value.toInt()) : std::nullopt;
}

} // namespace

std::optional<FieldReport> readFieldReport(const QJsonObject& message)
{
    if (!message.value("type"_L1).isString())
        return std::nullopt;
    FieldReport report;
    // Without the explicit -1 a missing index would read as 0, the first form.
    report.formIndex = message.value("formIndex"_L1).toInt(-1);
    report.formName = message.value("formName"_L1).toString();
    report.formNamesLikeIt = texts(message.value("formNamesLikeIt"_L1));
    report.index = message.value("index"_L1).toInt(-1);
    report.fieldNamesLikeIt = texts(message.value("fieldNamesLikeIt"_L1));
    report.name = message.value("name"_L1).toString();
    report.type = message.value("type"_L1).toString();
    report.label = message.value("label"_L1).toString();
    // An empty string counts as a value; only a missing or non-string entry leaves it unset.
    if (const QJsonValue value = message.value("value"_L1); value.isString())
        report.value = value.toString();
    report.password = message.value("password"_L1).toBool();
    report.checked = message.value("checked"_L1).toBool();
    report.chosenOptions = message.value("chosenOptions"_L1).toInt();
    report.submits = message.value("submits"_L1).toInt();
    report.frameField = message.value("frameField"_L1).toInt(-1);
    report.formId = PageScripts::readFormId(message.value("formFacts"_L1).toObject());
    report.formAction = message.value("formAction"_L1).toString();
    report.facts =
        fieldFactsOf(PageScripts::readElementFacts(message.value("facts"_L1).toObject()));
    report.choice = message.value("choice"_L1).toString();
    report.optionTexts = texts(message.value("optionTexts"_L1));
    report.optionValues = texts(message.value("optionValues"_L1));
    return report;
}

std::optional<int> readSubmissionStarted(const QJsonObject& message)
{
    return number(message, "submitted"_L1);
}

std::optional<int> readForeignFrame(const QJsonObject& message)
{
    return number(message, "foreignFrame"_L1);
}
