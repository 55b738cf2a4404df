#pragma once

#include <QPointF>
#include <QString>

#include <QtGlobal>

// Scripts that point between the page and a field: what lies at a point, the field a right-click
// kept, and a record's form or field found again and shown. They hold no text from the page, only
// numbers, and never change the page: what they keep lives in the program's script world.
// FieldAnswers.h reads their answers.
namespace PageScripts {

// Runs in every document as it is created, in the program's world: keeps the element that takes
// each right mouse button press, so that what lies at a right-click's point is the element the
// user pressed on, even when the page moved another one there before the program asked.
QString rightPressWatcher();

// What lies at `point` (CSS pixels of the top document's viewport), looking into open shadow
// roots and frames of the same origin: the element the right button was pressed on there, kept
// by rightPressWatcher, else the one there now. Answers { kind, address, field }: kind "field",
// "outside" (a control of no form), "frame" (a field inside a frame; address is the frame's, and
// field { form, element, name, type } places and names it within the frame's document),
// "unknownFrame" (a frame of another origin; address is its src) or "nothing". A field found in
// the page itself is kept as the field of right-click `click`.
QString fieldAtPoint(QPointF point, quint64 click);

// Where the field kept by right-click `click` is among the forms and elements discovery `listing`
// listed: { form, element }, or nothing when it is not there.
QString clickedField(quint64 click, quint64 listing);

// A record's form (element below 0) or field: the one listed by discovery `listing` while it is
// in this document, else the one at its position. These answer about it.
struct RecordPlace
{
    quint64 listing = 0;
    int form = -1;
    int element = -1;
};

// { name } of the form, or { name, type } of the field, read as discovery reads them; nothing
// when there is none.
QString recordIdentity(const RecordPlace& place);

// The label of the record's field as the recorder's listener reads it (ScriptPieces::FieldLabel);
// empty for a form or when there is none.
QString recordLabel(const RecordPlace& place);

// Scrolls what shows the record into view unless it is in view, keeps it as the element
// outlined and answers its box { left, top, width, height, byForm } in the viewport; nothing when
// there is nothing to show. A field without a box is shown by its form (byForm), a form by its
// own box or, when that has no area, by the union of its elements' boxes, and failing all that
// by the nearest ancestor with a box.
QString revealRecord(const RecordPlace& place);

// The statement that keeps the element `element` (a JavaScript expression) as the element
// outlined, in the form revealRecord keeps it, for outlinedBox to follow.
QString keepAsOutlined(QStringView element);

// The box of the element outlined, as revealRecord gives it, or { gone: true } when it left the
// page or the page went on to another document.
QString outlinedBox();

} // namespace PageScripts
