/*
 * Sizes a list in the page first, so that the questions about its entries can follow together.
 */
#include "evaluator/EntryQuestions.h"

#include "evaluator/NumberReading.h"
#include "evaluator/ScriptEvaluator.h"
#include "pagescripts/DocumentScripts.h"

QStringList countThenEach(ScriptEvaluator& page, const PageScripts::EntryList& entries)
{
    const int count = readCount(JS(page, PageScripts::lengthOf(entries.list)));
    // An answer without digits reads as 0 and also stops here.
    if (count <= 0)
        return {};
    ListQuestions questions;
    questions.lists.push_back({entries.list, 0, count});
    questions.perEntry = entries.perEntry;
    return JS(page, questions);
}
