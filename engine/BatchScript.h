#pragma once

#include <QStringList>
#include <QVariant>

#include <optional>

// One page round trip for many scripts: every body becomes its own function, called in order
// with its own try/catch, and the answers come back as one array of strings. The conversion to
// text happens inside the page, so the caller only ever sees strings.
QString batchSource(const QStringList& bodies);

// The answers of a batch, or nothing when `result` is not a list of exactly `expected` strings
// (for instance when one body did not parse and the whole batch never ran).
std::optional<QStringList> batchAnswers(const QVariant& result, qsizetype expected);
