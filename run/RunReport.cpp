#include "run/RunReport.h"

using namespace Qt::StringLiterals;

bool failsRun(const StepOutcome& step, bool strict)
{
    return step.verdict == u"fails"_s || step.verdict == u"changed"_s ||
           step.verdict == u"failed"_s || (strict && step.verdict == u"fragile"_s);
}
