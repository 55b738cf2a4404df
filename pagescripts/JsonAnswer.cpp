/*
 * Parses a script's answer as JSON and yields its top-level object or array; a failed parse leaves
 * a null document, which passes neither test.
 */
#include "pagescripts/JsonAnswer.h"

#include <QJsonDocument>

std::optional<QJsonObject> readJsonAnswer(const QString& answer)
{
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QJsonArray> readJsonArrayAnswer(const QString& answer)
{
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    if (!document.isArray())
        return std::nullopt;
    return document.array();
}
