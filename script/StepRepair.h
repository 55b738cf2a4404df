#pragma once

#include "script/ScriptStep.h"
#include "script/StepEvidence.h"

#include <QString>

#include <functional>
#include <optional>
#include <variant>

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

class CheckedPage;

// Whether a repaired step checks ok on the page, reaching what `seen` says; none when it does,
// else the reason it does not.
using FixCheck = std::function<std::optional<QString>(const ScriptStep&, const StepEvidence&)>;

// The fix of a step that fails or changed: the one field of the page that fits its function and
// is clearly the one `seen` describes, or, for a step without evidence (or a page that told no
// facts), the field of the form reached whose name is the one closest to the step's. Else why
// no fix is safe: empty for a step without evidence whose name is not what fails, which has
// nothing a fix could go by.
// A step that types a password (`passwordStep`: it saw a password field, or its value is a
// secret) goes only onto a password field, any other step never onto one. No fix goes into a form
// other than the one the step's reference reaches unless that form is the one it saw (by name, id
// or action), and no fix puts a text into the script that one line of it cannot carry.
std::variant<StepFix, QString> repairStep(const ScriptStep& step,
                                          const std::optional<StepEvidence>& seen,
                                          const CheckedPage& page, const FixCheck& checks,
                                          bool passwordStep);

// The fix of a fragile step, which reaches the field at those positions: the same field by the
// names that reach it alone.
std::variant<StepFix, QString> byUniqueName(const ScriptStep& step, int formPosition,
                                            int fieldPosition, const CheckedPage& page,
                                            const FixCheck& checks);
