/*
 * Fetches the facts of a whole listing with one question and picks out those of each record by its
 * index. The result is all or nothing: one record that cannot be matched empties it, so a caller
 * never gets facts for only some of the forms.
 */
#include "forms/FieldFacts.h"

#include "evaluator/ScriptEvaluator.h"
#include "pagescripts/FactsAnswer.h"
#include "pagescripts/FactsScripts.h"

// The records of one discovery share its listing; facts that do not cover every record are of
// another listing than the records describe, and are none.
PageFacts askPageFacts(ScriptEvaluator& page, const FormList& forms)
{
    if (forms.empty() || !forms.front())
        return {};
    // The first form's listing stands for all of them; the loop below checks that the others share
    // it.
    const quint64 listing = forms.front()->listing;
    const auto answer =
        PageScripts::readPageFacts(page.evaluate({PageScripts::pageFacts(listing)}).value(0));
    if (!answer)
        return {};
    PageFacts facts;
    facts.reserve(forms.size());
    for (const auto& form : forms) {
        // The index counts from 0 in the page's answer, not in `forms`: a form with index 2 needs
        // an answer of at least 3 forms.
        if (!form || form->listing != listing || form->index < 0 ||
            std::size_t(form->index) >= answer->size())
            return {};
        const PageScripts::FormFactsAnswer& listed = (*answer)[std::size_t(form->index)];
        FormFacts formFacts{listed.id, {}};
        formFacts.fields.reserve(form->inputs.size());
        for (const auto& input : form->inputs) {
            if (!input || input->index < 0 || std::size_t(input->index) >= listed.elements.size())
                return {};
            formFacts.fields.push_back(fieldFactsOf(listed.elements[std::size_t(input->index)]));
        }
        // Appended in the order of `forms`, so position i here belongs to forms[i].
        facts.push_back(std::move(formFacts));
    }
    return facts;
}

FieldFacts fieldFactsOf(const PageScripts::ElementFactsAnswer& answer)
{
    return {answer.id,        answer.label,     answer.placeholder,
            answer.ariaLabel, answer.shownName, answer.visible};
}
