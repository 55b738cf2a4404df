/*
 * Asks for a field's label by listing, form and element index; without an answer it is empty.
 */
#include "forms/FieldLabel.h"

#include "evaluator/ScriptEvaluator.h"
#include "pagescripts/FieldScripts.h"

QString fieldLabel(ScriptEvaluator& page, const myForm& form, const myInput& field)
{
    return page.evaluate({PageScripts::recordLabel({form.listing, form.index, field.index})})
        .value(0);
}
