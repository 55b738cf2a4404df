#include "forms/FieldFacts.h"

#include "evaluator/ScriptEvaluator.h"
#include "pagescripts/FactScripts.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// What a person reads as the field's name, as the recorder's listener names it: the first of
// these the field has, cut to 40 characters.
QString shownNameOf(const FieldFacts& facts)
{
    constexpr std::size_t kLongest = 40;
    for (const QString* name : {&facts.label, &facts.ariaLabel, &facts.placeholder, &facts.id}) {
        if (name->isEmpty())
            continue;
        const std::u32string characters = name->toStdU32String();
        if (characters.size() <= std::size_t(kLongest))
            return *name;
        return QString::fromStdU32String(characters.substr(0, kLongest - 1)) + QChar(0x2026);
    }
    return {};
}

FieldFacts fieldFactsOf(const QJsonArray& answer)
{
    FieldFacts facts;
    facts.id = answer.at(0).toString();
    facts.label = answer.at(1).toString();
    facts.placeholder = answer.at(2).toString();
    facts.ariaLabel = answer.at(3).toString();
    facts.visible = answer.at(4).toInt() == 1;
    facts.shownName = shownNameOf(facts);
    return facts;
}

} // namespace

PageFacts askPageFacts(ScriptEvaluator& page, const FormList& forms)
{
    if (forms.empty())
        return {};
    const QStringList answers = page.evaluate({PageScripts::pageFacts(forms.front()->listing)});
    const QJsonDocument answer = QJsonDocument::fromJson(answers.value(0).toUtf8());
    if (!answer.isArray())
        return {};
    const QJsonArray listed = answer.array();
    PageFacts facts;
    facts.reserve(forms.size());
    for (const std::shared_ptr<myForm>& form : forms) {
        const QJsonArray formAnswer = listed.at(form->index).toArray();
        const QJsonArray fieldAnswers = formAnswer.at(1).toArray();
        FormFacts& formFacts = facts.emplace_back();
        formFacts.id = formAnswer.at(0).toString();
        formFacts.fields.reserve(form->inputs.size());
        for (const std::shared_ptr<myInput>& field : form->inputs)
            formFacts.fields.push_back(fieldFactsOf(fieldAnswers.at(field->index).toArray()));
    }
    return facts;
}
