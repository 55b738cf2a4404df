#include "script/SeenOnPage.h"

#include "forms/HostFunctions.h"

using namespace Qt::StringLiterals;

namespace {

// The address a form sends to, with its query's names kept and their values left out.
QString withoutQueryValues(const QString& action)
{
    const qsizetype query = action.indexOf(u'?');
    if (query < 0)
        return action;
    const qsizetype fragment = action.indexOf(u'#', query);
    QStringList names;
    for (const QString& pair : action.mid(query + 1, fragment < 0 ? -1 : fragment - query - 1)
                                   .split(u'&', Qt::SkipEmptyParts))
        names.append(pair.section(u'=', 0, 0));
    return action.left(query + 1) + names.join(u'&');
}

} // namespace

SeenForm seenForm(const myForm& form, const FormFacts* facts)
{
    return {form.index, form.name, facts ? facts->id : QString(), withoutQueryValues(form.action)};
}

SeenField seenField(const myInput& field, const FieldFacts* facts)
{
    SeenField seen;
    seen.position = field.index;
    seen.name = field.name;
    seen.type = field.type;
    if (facts) {
        seen.id = facts->id;
        seen.label = facts->label;
        seen.placeholder = facts->placeholder;
        seen.ariaLabel = facts->ariaLabel;
        seen.visible = facts->visible;
    }
    // A box's value names its choice; any other field's is what a person gave it.
    if (isType(field.type, "radio"_L1) || isType(field.type, "checkbox"_L1))
        seen.value = field.value;
    const qsizetype options = std::min(field.Options.size(), field.OptionValues.size());
    seen.options.reserve(std::size_t(options));
    for (qsizetype at = 0; at < options; ++at)
        seen.options.push_back({field.OptionValues[at], field.Options[at]});
    return seen;
}

StepEvidence evidenceOf(const myForm& form, const FormFacts* formFacts, const myInput& field,
                        const FieldFacts* fieldFacts)
{
    return {seenForm(form, formFacts), seenField(field, fieldFacts)};
}
