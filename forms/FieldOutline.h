#pragma once

#include "forms/myForm.h"

#include <QRectF>

#include <chrono>
#include <optional>

class ScriptEvaluator;

// Pointing from a record back to the page: is it still there, and where is it. The page is only
// asked, never changed: the outline itself is the window's to draw.
namespace FieldOutline {

inline constexpr std::chrono::milliseconds ShownFor{2000};

// Whether the page still holds the record's form or field with the record's name and, for a
// field, type (letter case ignored). The element is the very one discovery listed when the record
// comes from this document's last discovery, wherever it is now; else the one at the record's
// position.
bool stillOnPage(ScriptEvaluator& page, const myForm& form, const myInput* field);

// Scrolls the record's field (or, without one, its form) into view, centred, unless it is in
// view already, and keeps it as the element outlined. A hidden field is shown by the nearest
// ancestor that has a box. Answers the box in the viewport's CSS pixels, or nothing when there is
// nothing to show. No focus, value, selection or DOM changes.
std::optional<QRectF> reveal(ScriptEvaluator& page, const myForm& form, const myInput* field);

// Where the element outlined is now.
struct Outlined
{
    enum class State
    {
        There,
        Gone,     // it left the page, or the page went on to another document
        NoAnswer, // the page did not answer
    };
    State state = State::NoAnswer;
    QRectF box; // in the viewport's CSS pixels, when there
};
Outlined outlinedBox(ScriptEvaluator& page);

} // namespace FieldOutline
