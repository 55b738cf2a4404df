#pragma once

#include "run/RunReport.h"

#include <QString>

struct StepFix;
struct ScriptStep;

// A step's status as a report gives it: the verdict its status starts with, and the rest.
// `status` empty: the step was not reached, and gets `unreached` ("not checked", "not played").
StepOutcome stepOutcome(int line, const ScriptStep& step, const QString& status,
                        const QString& unreached);

// The fix a report gives for a step.
ReportedFix reportedFix(const StepFix& fix);
