#include "forms/FormDiscovery.h"

#include "evaluator/NumberReading.h"
#include "evaluator/ScriptEvaluator.h"
#include "forms/FormQuestions.h"
#include "forms/ListedElements.h"
#include "pagescripts/ListingScripts.h"

namespace {

// An element whose options are asked for in the next round trip.
struct ElementWithOptions
{
    myInput* input;
    int form;
    int optionCount;
};

int readEntryCount(const QString& answer)
{
    return std::max(0, readCount(answer));
}

FormList discoverOnce(ScriptEvaluator& evaluator)
{
    using namespace FormQuestions;
    FormList forms;
    const int formCount = readCount(JS(evaluator, FormQuestions::formCount()));
    if (formCount <= 0)
        return forms;

    QStringList questions;
    questions.reserve(qsizetype{formCount} * PerForm);
    for (int i = 0; i < formCount; ++i)
        appendFormQuestions(questions, i);
    // The forms and their elements are kept by reference as this level sees them, so that a
    // record can find its own element again however the page moves it.
    const quint64 listing = ListedElements::nextListing();
    QStringList answers = JSKeeping(evaluator, PageScripts::keepListing(listing), questions);

    std::vector<int> elementCounts;
    forms.reserve(formCount);
    elementCounts.reserve(formCount);
    qsizetype elementTotal = 0;
    qsizetype at = 0;
    for (int i = 0; i < formCount; ++i) {
        auto form = std::make_shared<myForm>();
        form->index = i;
        form->listing = listing;
        for (const FormQuestion& question : FormLevel)
            (*form).*question.member = answers[at++];
        elementCounts.push_back(readEntryCount(answers[at++]));
        elementTotal += elementCounts.back();
        forms.push_back(std::move(form));
    }
    if (elementTotal == 0)
        return forms;

    ListQuestions aboutElements;
    aboutElements.perEntry = elementQuestions();
    for (int i = 0; i < formCount; ++i)
        aboutElements.lists.push_back({elements(i), 0, elementCounts[i]});
    answers = JS(evaluator, aboutElements);

    std::vector<ElementWithOptions> withOptions;
    qsizetype optionTotal = 0;
    at = 0;
    for (int i = 0; i < formCount; ++i) {
        auto& inputs = forms[i]->inputs;
        inputs.reserve(elementCounts[i]);
        for (int j = 0; j < elementCounts[i]; ++j) {
            auto input = std::make_shared<myInput>();
            input->index = j;
            for (const auto& question : ElementLevel)
                (*input).*question.member = answers[at++];
            if (const int optionCount = readEntryCount(answers[at++]); optionCount > 0) {
                withOptions.push_back({input.get(), i, optionCount});
                optionTotal += optionCount;
            }
            inputs.push_back(std::move(input));
        }
    }
    if (optionTotal == 0)
        return forms;

    ListQuestions aboutOptions;
    aboutOptions.perEntry = optionQuestions();
    for (const ElementWithOptions& element : withOptions)
        aboutOptions.lists.push_back(
            {options(element.form, element.input->index), 0, element.optionCount});
    answers = JS(evaluator, aboutOptions);

    at = 0;
    for (const ElementWithOptions& element : withOptions) {
        for (const auto& question : OptionLevel)
            ((*element.input).*question.member).reserve(element.optionCount);
        for (int k = 0; k < element.optionCount; ++k) {
            for (const auto& question : OptionLevel)
                ((*element.input).*question.member).append(answers[at++]);
        }
    }
    return forms;
}

} // namespace

FormList discoverForms(ScriptEvaluator& evaluator)
{
    // The page may go on to another document between two questions; records from two documents
    // would describe fields that exist in neither, so such a discovery is asked again, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const quint64 document = evaluator.documentStamp();
        FormList forms = discoverOnce(evaluator);
        if (evaluator.documentStamp() == document)
            return forms;
    }
    return {};
}
