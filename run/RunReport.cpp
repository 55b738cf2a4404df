#include "run/RunReport.h"

using namespace Qt::StringLiterals;

QString unreachedVerdict(bool playing)
{
    return playing ? u"not played"_s : u"not checked"_s;
}

bool wasNotReached(const StepOutcome& step)
{
    return step.verdict == unreachedVerdict(false) || step.verdict == unreachedVerdict(true);
}

bool failsRun(const StepOutcome& step, bool strict)
{
    return step.verdict == u"fails"_s || step.verdict == u"changed"_s ||
           step.verdict == u"failed"_s || (strict && step.verdict == u"fragile"_s);
}
