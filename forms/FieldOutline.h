#pragma once

#include "forms/myForm.h"

#include <chrono>

class ScriptEvaluator;

// Pointing from a record back to the page: is it still there, and where is it.
namespace FieldOutline {

inline constexpr std::chrono::milliseconds ShownFor{2000};

// Whether the page still holds, at the record's position, a form of the record's name and, for
// a field, a field of its name and type (letter case ignored).
bool stillOnPage(ScriptEvaluator& page, const myForm& form, const myInput* field);

// Scrolls the field (or, without one, the form) into view, centred, unless it is in view
// already, and outlines it for `ShownFor`. The page sees nothing but the outline element: no
// focus, value or selection changes. Answers whether there was something to outline.
bool show(ScriptEvaluator& page, int form, int element = -1);

} // namespace FieldOutline
