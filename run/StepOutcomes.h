#pragma once

#include "run/RunReport.h"
#include "script/StepResult.h"

#include <QString>

struct StepFix;
struct ScriptStep;

// A step as a report gives it: what Check or Play found of it, at its line.
StepOutcome stepOutcome(int line, const ScriptStep& step, const StepResult& result);
// A step a check or a play did not reach (yet).
StepOutcome unreachedOutcome(int line, const ScriptStep& step, bool playing);

// The fix a report gives for a step.
ReportedFix reportedFix(const StepFix& fix);
