/*
 * Builds a step's evidence from the discovery records of a form and a field, enriched with the
 * page's facts where there are some. evidenceOf looks the facts up by index and passes a pointer
 * or null on to seenForm and seenField, which make do with the records when it is null.
 */
#include "script/SeenOnPage.h"

#include "forms/HostFunctions.h"
#include "script/PageAddress.h"

#include <algorithm>

using namespace Qt::StringLiterals;

SeenForm seenForm(const myForm& form, const FormFacts* facts)
{
    return {form.index, form.name, facts ? facts->id : QString(),
            form.action.isEmpty() ? QString() : addressWithoutValues(form.action)};
}

SeenField seenField(const myInput& field, const FieldFacts* facts)
{
    SeenField seen;
    seen.position = field.index;
    seen.name = field.name;
    seen.type = field.type;
    if (isType(field.type, "radio"_L1) || isType(field.type, "checkbox"_L1))
        seen.value = field.value;
    if (isType(field.type, "select-one"_L1) || isType(field.type, "select-multiple"_L1)) {
        // Values and texts are paired by place up to the shorter list: three texts with two values
        // give two options.
        const qsizetype count = std::min(field.Options.size(), field.OptionValues.size());
        seen.options.reserve(std::size_t(count));
        for (qsizetype at = 0; at < count; ++at)
            seen.options.push_back({field.OptionValues[at], field.Options[at]});
    }
    if (facts) {
        seen.id = facts->id;
        seen.label = facts->label;
        seen.placeholder = facts->placeholder;
        seen.ariaLabel = facts->ariaLabel;
        seen.visible = facts->visible;
    } else {
        // Without facts only the type tells: a "hidden" field counts as not visible, any other as
        // visible.
        seen.visible = !isType(field.type, "hidden"_L1);
    }
    return seen;
}

StepEvidence evidenceOf(const myForm& form, const myInput& field, const PageFacts& page)
{
    // The form's index is its place in the page facts; index 2 of two entries is out of range and
    // gives null, and then the field gets no facts either.
    const FormFacts* formFacts = form.index >= 0 && std::size_t(form.index) < page.size()
                                     ? &page[std::size_t(form.index)]
                                     : nullptr;
    const FieldFacts* fieldFacts =
        formFacts && field.index >= 0 && std::size_t(field.index) < formFacts->fields.size()
            ? &formFacts->fields[std::size_t(field.index)]
            : nullptr;
    return {seenForm(form, formFacts), seenField(field, fieldFacts)};
}
