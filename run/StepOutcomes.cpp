/*
 * Turns steps, results and fixes into the texts a report holds; a step not reached goes through
 * stepOutcome too, with a result made from its verdict alone.
 */
#include "run/StepOutcomes.h"

#include "script/StepRepair.h"

StepOutcome stepOutcome(int line, const ScriptStep& step, const StepResult& result)
{
    // The fix and the time stay unset here, for the caller to add afterwards.
    StepOutcome outcome;
    outcome.line = line;
    outcome.text = snippetOf(step);
    outcome.verdict = result.verdict;
    outcome.reason = reasonText(result);
    outcome.cell = statusText(result);
    return outcome;
}

StepOutcome unreachedOutcome(int line, const ScriptStep& step, bool playing)
{
    return stepOutcome(line, step, resultOf(unreachedVerdict(playing)));
}

ReportedFix reportedFix(const StepFix& fix)
{
    return {snippetOf(fix.step), fix.evidence};
}
