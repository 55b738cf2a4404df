#pragma once

#include "forms/myForm.h"
#include "script/ScriptStep.h"

#include <QString>

#include <variant>

// "Use for Step N": the step keeps its function and value and takes the field `field` of `form`,
// one of `forms`, referenced by the inspector's rules. A field the function does not fit is
// refused, with the reason naming the function that fits.
std::variant<ScriptStep, QString> pointedStep(const ScriptStep& step, const myForm& form,
                                              const myInput& field, const FormList& forms);

// How the step list names the field such a step now reaches, as the recorder names fields: its
// name and type, then the label a person reads.
QString pointedFieldTitle(const myInput& field, const QString& label);
