#include "evaluator/EntryQuestions.h"

#include "evaluator/NumberReading.h"
#include "evaluator/ScriptEvaluator.h"

#include <QStringBuilder>

QStringList countThenEach(ScriptEvaluator& page, QStringView list,
                          std::initializer_list<QStringView> tails)
{
    const int count = readCount(JS(page, list % u".length;"));
    if (count <= 0)
        return {};
    ListQuestions questions;
    questions.lists.push_back({list.toString(), 0, count});
    for (QStringView tail : tails)
        questions.tails.append(tail.toString());
    return JS(page, questions);
}
