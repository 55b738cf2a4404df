#pragma once

#include "script/ScriptStep.h"
#include "script/StepEvidence.h"

#include <QString>

// A repaired step that Check offers for a step that fails, changed or is fragile: written by the
// snippet rules, keeping the step's function and value, and checked ok before it is offered.
struct StepFix
{
    ScriptStep step;
    // Why this field is the one meant, as the Check column and Fix All show it:
    // `same label "E-mail", same id`.
    QString evidence;
    StepEvidence seen; // what the repaired step reaches
};
