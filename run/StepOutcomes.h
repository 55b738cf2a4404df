#pragma once

#include "run/RunReport.h"

#include <QString>

struct StepFix;
struct ScriptStep;

// A step's status as a report gives it: the verdict its status starts with, and the rest.
StepOutcome stepOutcome(int line, const ScriptStep& step, const QString& status);
// A step a check or a play did not reach (yet).
StepOutcome unreachedOutcome(int line, const ScriptStep& step, bool playing);

// The fix a report gives for a step.
ReportedFix reportedFix(const StepFix& fix);
