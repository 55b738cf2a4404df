#pragma once

#include "script/ScriptStep.h"

#include <QString>

#include <variant>

// The value of a step as the user types it into the step list: a variable as "$name", a tick as
// 1 or 0, any other text as the literal itself, unquoted.

// What `typed` becomes as the value of a step of `function`; the reason when it cannot be one.
std::variant<StepValue, QString> typedValue(HostFunction function, const QString& typed);
