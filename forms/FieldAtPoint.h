#pragma once

#include "forms/FieldIdentity.h"

#include <QPointF>
#include <QString>

#include <optional>

class ScriptEvaluator;

// What lies at a point of the page, as far as the form list is concerned: a field of one of the
// page's forms (kept in the page, see clickedField), a control that belongs to no form, a field
// inside a frame, or nothing of the kind. A label stands for its own control.
struct FieldAtPoint
{
    enum class Kind
    {
        Nothing,
        Field,
        OutsideForm,
        InFrame,      // a field of a form in a frame the page lets us look into
        UnknownFrame, // a frame of another origin: what lies inside cannot be seen
    };
    Kind kind = Kind::Nothing;
    QString frameAddress; // the innermost frame's address, for the frame kinds
    // For InFrame: the field as its frame's own document places and names it, to find it among
    // the forms of the frame's page once that is loaded on its own.
    std::optional<FieldIdentity> frameField;
};

namespace FieldAtPointQuestion {

// The question about the point (CSS pixels of the top document's viewport), a function body
// whose answer `read` understands. It holds no text from the page, only numbers. A field found
// is kept, in the program's script world, as the field of right-click `click`.
QString question(QPointF point, quint64 click);
FieldAtPoint read(const QString& answer);

} // namespace FieldAtPointQuestion

// Asks the page what lies at `point`, the place of right-click `click`.
FieldAtPoint fieldAtPoint(ScriptEvaluator& page, QPointF point, quint64 click);

// Where the field kept by right-click `click` is now among the forms and elements that discovery
// `listing` listed; nothing when that field left the document, the page went on to another
// document, or that discovery did not list it.
std::optional<FieldPosition> clickedField(ScriptEvaluator& page, quint64 click, quint64 listing);
