#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The one reading of a script's structured answer: a script that answers more than one value
// answers one JSON object (JSON.stringify in the page), or one array when it answers a list. The
// object or the array, or nothing when the answer is not one (no answer, a broken or an
// unexpected one).
std::optional<QJsonObject> readJsonAnswer(const QString& answer);
std::optional<QJsonArray> readJsonArrayAnswer(const QString& answer);
