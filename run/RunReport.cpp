/*
 * Gives steps not reached a verdict by kind of run, and recognises both.
 */
#include "run/RunReport.h"

Verdict unreachedVerdict(bool playing)
{
    return playing ? Verdict::NotPlayed : Verdict::NotChecked;
}

bool wasNotReached(const StepOutcome& step)
{
    return step.verdict == Verdict::NotChecked || step.verdict == Verdict::NotPlayed;
}
