#pragma once

#include "recorder/FieldReport.h"
#include "script/Script.h"

#include <QString>

// The step for a report, built with the inspector's rules, to be recorded into `script`. A
// password gets a placeholder named after its field, so does any value that a quoted text cannot
// carry; a type without a set snippet gives no step, only a row that says why and keeps the
// user's value, unless the field is or may be a password field.
StepRow stepFor(const FieldReport& report, const Script& script);

// The greyed row for a frame from another site that the user went into.
StepRow foreignFrameStep(int frame);
