#include "forms/FormDiscovery.h"

#include "evaluator/NumberReading.h"
#include "evaluator/ScriptEvaluator.h"
#include "forms/FormQuestions.h"

namespace {

// Where the answers of one record start in a level's answer list.
struct ElementSlot
{
    myInput* input;
    int form;
    int optionCount = 0;
};

} // namespace

FormList discoverForms(ScriptEvaluator& evaluator)
{
    FormList forms;
    const int formCount = readCount(JS(evaluator, FormQuestions::formCount()));
    if (formCount <= 0)
        return forms;

    QStringList questions;
    questions.reserve(qsizetype{formCount} * FormQuestions::PerForm);
    for (int i = 0; i < formCount; ++i)
        FormQuestions::appendFormProperties(questions, i);
    QStringList answers = JS(evaluator, questions);

    std::vector<int> elementCounts;
    forms.reserve(formCount);
    elementCounts.reserve(formCount);
    qsizetype elementTotal = 0;
    for (int i = 0; i < formCount; ++i) {
        const qsizetype at = qsizetype{i} * FormQuestions::PerForm;
        auto form = std::make_shared<myForm>();
        form->index = i;
        form->name = answers[at];
        form->action = answers[at + 1];
        form->encoding = answers[at + 2];
        form->method = answers[at + 3];
        form->target = answers[at + 4];
        elementCounts.push_back(std::max(0, readCount(answers[at + 5])));
        elementTotal += elementCounts.back();
        forms.push_back(std::move(form));
    }
    if (elementTotal == 0)
        return forms;

    questions.clear();
    questions.reserve(elementTotal * FormQuestions::PerElement);
    for (int i = 0; i < formCount; ++i) {
        for (int j = 0; j < elementCounts[i]; ++j)
            FormQuestions::appendElementProperties(questions, i, j);
    }
    answers = JS(evaluator, questions);

    std::vector<ElementSlot> elements;
    elements.reserve(elementTotal);
    qsizetype at = 0;
    qsizetype optionTotal = 0;
    for (int i = 0; i < formCount; ++i) {
        auto& inputs = forms[i]->inputs;
        inputs.reserve(elementCounts[i]);
        for (int j = 0; j < elementCounts[i]; ++j, at += FormQuestions::PerElement) {
            auto input = std::make_shared<myInput>();
            input->index = j;
            input->name = answers[at];
            input->type = answers[at + 1];
            input->checked = answers[at + 2];
            input->defaultChecked = answers[at + 3];
            input->defaultValue = answers[at + 4];
            input->disabled = answers[at + 5];
            input->readOnly = answers[at + 6];
            input->value = answers[at + 7];
            const int optionCount = std::max(0, readCount(answers[at + 8]));
            optionTotal += optionCount;
            elements.push_back({input.get(), i, optionCount});
            inputs.push_back(std::move(input));
        }
    }
    if (optionTotal == 0)
        return forms;

    questions.clear();
    questions.reserve(optionTotal * FormQuestions::PerOption);
    for (const ElementSlot& slot : elements) {
        for (int k = 0; k < slot.optionCount; ++k)
            FormQuestions::appendOptionProperties(questions, slot.form, slot.input->index, k);
    }
    answers = JS(evaluator, questions);

    at = 0;
    for (const ElementSlot& slot : elements) {
        slot.input->Options.reserve(slot.optionCount);
        slot.input->OptionValues.reserve(slot.optionCount);
        for (int k = 0; k < slot.optionCount; ++k, at += FormQuestions::PerOption) {
            slot.input->Options.append(answers[at]);
            slot.input->OptionValues.append(answers[at + 1]);
        }
    }
    return forms;
}
