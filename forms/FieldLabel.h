#pragma once

#include "forms/myForm.h"

#include <QString>

class ScriptEvaluator;

// The label a person reads for a record's field, as the recorder's steps show it: the text of its
// labels, else its aria-label, placeholder or id, cut to 40 characters. Asked of the page for that
// one field, never during discovery; empty when the page has none or did not answer.
QString fieldLabel(ScriptEvaluator& page, const myForm& form, const myInput& field);
