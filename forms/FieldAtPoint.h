#pragma once

#include <QPointF>
#include <QString>

class ScriptEvaluator;

// What lies at a point of the page, as far as the form list is concerned: a field it lists (by
// its form's position in the page's forms and its own position in that form's elements), a
// control that belongs to no form, a field inside a frame, or nothing of the kind. A label
// stands for its own control.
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
    int form = -1;
    int element = -1;
    QString frameAddress; // the innermost frame's address, for the frame kinds
};

namespace FieldAtPointQuestion {

// The question about the point (CSS pixels of the top document's viewport), a function body
// whose answer `read` understands. It holds no text from the page, only the two numbers.
QString question(QPointF point);
FieldAtPoint read(const QString& answer);

} // namespace FieldAtPointQuestion

// Asks the page what lies at `point`.
FieldAtPoint fieldAtPoint(ScriptEvaluator& page, QPointF point);
