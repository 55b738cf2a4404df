/*
 * Asks the page about a click and turns its answers into the form list's own types. A field is
 * found in two steps: fieldAtPoint() has the page keep it under the click's number, and
 * clickedField() later asks with the same number where it stands in a given listing.
 */
#include "forms/FieldAtPoint.h"

#include "evaluator/ScriptEvaluator.h"
#include "pagescripts/FieldAnswers.h"
#include "pagescripts/FieldScripts.h"

namespace FieldAtPointQuestion {

QString question(QPointF point, quint64 click)
{
    return PageScripts::fieldAtPoint(point, click);
}

FieldAtPoint read(const QString& answer)
{
    const PageScripts::PointAnswer point = PageScripts::readPointAnswer(answer);
    FieldAtPoint at;
    // A kind that none of these branches names leaves the result at Nothing.
    if (point.kind == u"field") {
        at.kind = FieldAtPoint::Kind::Field;
    } else if (point.kind == u"outside") {
        at.kind = FieldAtPoint::Kind::OutsideForm;
    } else if (point.kind == u"frame" || point.kind == u"unknownFrame") {
        at.kind =
            point.kind == u"frame" ? FieldAtPoint::Kind::InFrame : FieldAtPoint::Kind::UnknownFrame;
        at.frameAddress = point.address;
        // An unknown frame gets its address only, even if the answer carried a field.
        if (at.kind == FieldAtPoint::Kind::InFrame && point.field)
            at.frameField = FieldIdentity{{point.field->place.form, point.field->place.element},
                                          point.field->name,
                                          point.field->type};
    }
    return at;
}

} // namespace FieldAtPointQuestion

FieldAtPoint fieldAtPoint(ScriptEvaluator& page, QPointF point, quint64 click)
{
    // The question is already a function body, so it goes straight to evaluate(); JS() would put a
    // return before it.
    return FieldAtPointQuestion::read(
        page.evaluate({FieldAtPointQuestion::question(point, click)}).value(0));
}

std::optional<FieldPosition> clickedField(ScriptEvaluator& page, quint64 click, quint64 listing)
{
    const std::optional<PageScripts::ElementPlace> at = PageScripts::readClickedField(
        page.evaluate({PageScripts::clickedField(click, listing)}).value(0));
    if (!at)
        return std::nullopt;
    return FieldPosition{at->form, at->element};
}
