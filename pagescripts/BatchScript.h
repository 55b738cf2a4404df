#pragma once

#include "pagescripts/ListQuestions.h"

#include <QStringList>
#include <QVariant>

#include <optional>

// One page round trip for many scripts: every body becomes its own function, called in order
// with its own try/catch, and the answers come back as one array of strings. The conversion to
// text happens inside the page, so the caller only ever sees strings. A `keep` body runs first,
// in the same call, with its own try/catch; its answer is dropped.
QString batchSource(const QStringList& bodies, const QString& keep = {});

// The answers of a batch, or nothing when `result` is not a list of exactly `expected` strings
// (for instance when one body did not parse and the whole batch never ran).
std::optional<QStringList> batchAnswers(const QVariant& result, qsizetype expected);

// One page round trip for list questions: every list is read once and each of its entries once,
// then every question about the entry is a function of its own with its own try/catch, so the
// answers are those of the questions asked one by one. The answers come back as two texts, all
// answers joined by a separator and their lengths, which crosses to the program far faster than
// an array of many strings.
QString listBatchSource(const ListQuestions& questions);

// The answers of a list batch, or nothing when `result` is not what the batch returns for
// `expected` answers.
std::optional<QStringList> listBatchAnswers(const QVariant& result, qsizetype expected);
