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

// What Show in Page outlines: a box in the viewport's CSS pixels, and whether it is the form of
// a field that has no box of its own (a hidden field).
struct Revealed
{
    QRectF box;
    bool byForm = false;
};

// Scrolls the record's field (or, without one, its form) into view, centred, unless it is in
// view already, and keeps it as the element outlined. A hidden field is shown by its form. A form
// whose fields all sit elsewhere, tied to it by their form attribute, is shown by the union of
// their boxes rather than by its own empty one. Answers nothing when there is nothing to show.
// No focus, value, selection or DOM changes.
std::optional<Revealed> reveal(ScriptEvaluator& page, const myForm& form, const myInput* field);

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
