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
    QStringList questions;
    questions.reserve(qsizetype{count} * qsizetype(tails.size()));
    for (int i = 0; i < count; ++i) {
        const QString entry = list % u'[' % QString::number(i);
        for (QStringView tail : tails)
            questions.append(entry % tail);
    }
    return JS(page, questions);
}
