/*
 * Turns a record into a place (listing number, form position, field position), asks the page one
 * question about it and reads the first answer. Nothing is kept here between calls: the element
 * that reveal has outlined is remembered by the page, and outlinedBox asks where that one is now.
 */
#include "forms/FieldOutline.h"

#include "evaluator/ScriptEvaluator.h"
#include "pagescripts/FieldAnswers.h"
#include "pagescripts/FieldScripts.h"

namespace FieldOutline {
namespace {

PageScripts::RecordPlace placeOf(const myForm& form, const myInput* field)
{
    // Field positions start at 0, so -1 can stand for the form itself.
    return {form.listing, form.index, field ? field->index : -1};
}

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool stillOnPage(ScriptEvaluator& page, const myForm& form, const myInput* field)
{
    const PageScripts::RecordIdentityAnswer identity = PageScripts::readRecordIdentity(
        page.evaluate({PageScripts::recordIdentity(placeOf(form, field))}).value(0));
    if (!identity.given)
        return false;
    // A form must answer without a type and a field with one, so neither passes for the other when
    // their names agree.
    if (!field)
        return !identity.type && sameText(identity.name, form.name);
    return identity.type && sameText(identity.name, field->name) &&
           sameText(*identity.type, field->type);
}

std::optional<Revealed> reveal(ScriptEvaluator& page, const myForm& form, const myInput* field)
{
    const PageScripts::BoxAnswer shown = PageScripts::readBox(
        page.evaluate({PageScripts::revealRecord(placeOf(form, field))}).value(0));
    if (!shown.box)
        return std::nullopt;
    return Revealed{*shown.box, field && shown.byForm};
}

Outlined outlinedBox(ScriptEvaluator& page)
{
    const PageScripts::BoxAnswer answer =
        PageScripts::readBox(page.evaluate({PageScripts::outlinedBox()}).value(0));
    // An answer with neither mark nor box falls through to the default state, NoAnswer.
    if (answer.gone)
        return {Outlined::State::Gone, {}};
    if (answer.box)
        return {Outlined::State::There, *answer.box};
    return {};
}

} // namespace FieldOutline
