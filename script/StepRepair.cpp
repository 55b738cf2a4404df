#include "script/StepRepair.h"

#include "forms/HostFunctions.h"
#include "script/Reach.h"
#include "script/ScriptCheck.h"
#include "script/SeenOnPage.h"
#include "script/StepReasons.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// What a fact weighs when fields are compared with what a step saw. Where the field stands and
// which form holds it only break ties between fields that share something a person or the page
// gave them; alone they make no field the one meant.
constexpr int kName = 4;
constexpr int kLabel = 3;
constexpr int kId = 3;
constexpr int kChoice = 3; // a radio button's value
constexpr int kPlaceholder = 2;
constexpr int kAriaLabel = 2;
constexpr int kOption = 2;
constexpr int kPosition = 1;
constexpr int kFormFact = 1;
// How far the best field must be ahead of the next to be offered.
constexpr int kClearLead = 2;

bool same(const QString& seen, const QString& now)
{
    return !seen.isEmpty() && seen == now;
}

struct Scored
{
    int formPosition = -1;
    int fieldPosition = -1;
    int score = 0;
    SharedFacts shared;
};

Candidate candidateOf(const CheckedPage& page, const Scored& scored)
{
    const myInput& field =
        *page.forms()[std::size_t(scored.formPosition)]->inputs[std::size_t(scored.fieldPosition)];
    return {field.index, field.name, field.type};
}

// The text a list's option of `value` showed when the step saw the list.
std::optional<QString> optionTextSeen(const SeenField& seen, const QString& value)
{
    for (const SeenOption& option : seen.options) {
        if (option.value == value)
            return option.text;
    }
    return std::nullopt;
}

// The value the step keeps on `field`: its own, but for a list's value no option has any more,
// which becomes the value of the option that now shows the text the old one showed.
StepValue keptValue(const StepValue& value, const myInput& field, const SeenField* seen)
{
    if (!seen || value.kind != StepValue::Kind::Text || field.OptionValues.contains(value.text))
        return value;
    if (const auto text = optionTextSeen(*seen, value.text)) {
        const qsizetype at = field.Options.indexOf(*text);
        if (at >= 0 && at < field.OptionValues.size())
            return {StepValue::Kind::Text, field.OptionValues[at]};
    }
    return value;
}

// The step, pointed at the field at those positions by the snippet rules.
ScriptStep pointedAt(const ScriptStep& step, const CheckedPage& page, int formPosition,
                     int fieldPosition, const SeenField* seen)
{
    const myForm& form = *page.forms()[std::size_t(formPosition)];
    const myInput& field = *form.inputs[std::size_t(fieldPosition)];
    ScriptStep fixed = step;
    fixed.form = formReferenceTo(form.name, form.index, page.formsNamed(form.name));
    fixed.field = fieldReferenceTo(field.name, field.type, field.index,
                                   page.fieldsNamed(formPosition, field.name));
    if (step.function == HostFunction::SetFormSelectValue && step.value)
        fixed.value = keptValue(*step.value, field, seen);
    return fixed;
}

// Whether the field at those positions may take the step: another field than the one it reached
// only when it is visible (or the step saw a hidden one) and enabled, and a password only a
// password field.
std::optional<QString> refusal(const CheckedPage& page, int formPosition, int fieldPosition,
                               const SeenField* seen, bool passwordStep)
{
    const myInput& field =
        *page.forms()[std::size_t(formPosition)]->inputs[std::size_t(fieldPosition)];
    const Candidate candidate{field.index, field.name, field.type};
    const FieldFacts* facts = page.fieldFacts(formPosition, fieldPosition);
    const bool sawHidden = seen && !seen->visible;
    if (facts && !facts->visible && !sawHidden)
        return hiddenFieldReason(candidate);
    if (field.disabled.compare(u"true"_s, Qt::CaseInsensitive) == 0)
        return disabledFieldReason(candidate);
    if (passwordStep != isType(field.type, "password"_L1))
        return passwordCrossingReason(candidate, passwordStep);
    return std::nullopt;
}

// Whether `text`, which the page gave, can stand in one line of the host's script as the person
// reading it sees it: no line break, other control character, or invisible or direction mark.
bool safeInALine(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Other_Format ||
               category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
    });
}

bool safeInALine(const ScriptStep& fixed)
{
    return safeInALine(fixed.form.name) && safeInALine(fixed.field.name) &&
           (!fixed.value || fixed.value->kind != StepValue::Kind::Text ||
            safeInALine(fixed.value->text));
}

// The fix that points the step at the field at those positions, once it checks ok.
std::variant<StepFix, QString> offered(const ScriptStep& step, const CheckedPage& page,
                                       int formPosition, int fieldPosition, const SeenField* seen,
                                       const QString& evidence, const FixCheck& checks)
{
    const myInput& field =
        *page.forms()[std::size_t(formPosition)]->inputs[std::size_t(fieldPosition)];
    StepFix fix{pointedAt(step, page, formPosition, fieldPosition, seen),
                field.name.isEmpty() ? evidence + UnnamedFieldWords : evidence,
                page.evidenceAt(formPosition, fieldPosition)};
    if (!safeInALine(fix.step))
        return UnsafeTextReason;
    if (const auto problem = checks(fix.step, fix.seen))
        return failingFixReason(*problem);
    return fix;
}

int formScore(const SeenForm& seen, const myForm& form, const FormFacts* facts)
{
    int score = 0;
    if (!seen.name.isEmpty() && foldedName(seen.name) == foldedName(form.name))
        score += kFormFact;
    if (facts && same(seen.id, facts->id))
        score += kFormFact;
    if (!seen.action.isEmpty() && seen.action == seenForm(form, facts).action)
        score += kFormFact;
    return score;
}

// How much of what the step saw the field at those positions shares; its score stays 0 when it
// shares nothing a person or the page gave it.
Scored scored(const ScriptStep& step, const StepEvidence& seen, const CheckedPage& page,
              int formPosition, int fieldPosition, bool sameName)
{
    const myInput& field =
        *page.forms()[std::size_t(formPosition)]->inputs[std::size_t(fieldPosition)];
    const FieldFacts* facts = page.fieldFacts(formPosition, fieldPosition);
    Scored result{formPosition, fieldPosition, 0, {}};
    SharedFacts& shared = result.shared;
    int score = 0;
    shared.name = sameName;
    score += sameName ? kName : 0;
    if (facts) {
        if (same(seen.field.label, facts->label)) {
            shared.label = facts->label;
            score += kLabel;
        }
        shared.id = same(seen.field.id, facts->id);
        shared.placeholder = same(seen.field.placeholder, facts->placeholder);
        shared.ariaLabel = same(seen.field.ariaLabel, facts->ariaLabel);
        score += (shared.id ? kId : 0) + (shared.placeholder ? kPlaceholder : 0) +
                 (shared.ariaLabel ? kAriaLabel : 0);
    }
    if (isType(field.type, "radio"_L1) && same(seen.field.value, field.value)) {
        shared.value = field.value;
        score += kChoice;
    }
    if (step.value && step.value->kind == StepValue::Kind::Text && !field.OptionValues.isEmpty()) {
        shared.optionValue = field.OptionValues.contains(step.value->text);
        const auto text = optionTextSeen(seen.field, step.value->text);
        if (text && !text->isEmpty() && field.Options.contains(*text))
            shared.optionText = *text;
        score += (shared.optionValue ? kOption : 0) + (shared.optionText ? kOption : 0);
    }
    if (score == 0)
        return result;
    if (formPosition == seen.form.position && field.index == seen.field.position) {
        shared.position = true;
        score += kPosition;
    }
    result.score = score;
    return result;
}

// The field the evidence names, when one is clearly ahead of every other that fits.
std::variant<StepFix, QString> byEvidence(const ScriptStep& step, const StepEvidence& seen,
                                          const CheckedPage& page, const FixCheck& checks,
                                          bool passwordStep)
{
    const QString name = foldedName(seen.field.name);
    bool anyFits = false;
    std::optional<Scored> best;
    std::optional<Scored> next;
    std::optional<Scored> elsewhere; // the best of the forms that are not the step's
    const FormList& forms = page.forms();
    const std::optional<int> reachedForm = page.reachForm(step.form);
    for (int form = 0; form < int(forms.size()); ++form) {
        const auto& fields = forms[std::size_t(form)]->inputs;
        const std::vector<int>& named = page.fieldsBearing(form, name);
        const int ofForm = formScore(seen.form, *forms[std::size_t(form)], page.formFacts(form));
        // A field of another form is the step's only in the form the step saw.
        const bool stepsForm = form == reachedForm || ofForm > 0;
        for (int field = 0; field < int(fields.size()); ++field) {
            if (!fitsType(step.function, fields[std::size_t(field)]->type))
                continue;
            anyFits = true;
            const bool sameName = !seen.field.name.isEmpty() &&
                                  std::find(named.begin(), named.end(), field) != named.end();
            Scored candidate = scored(step, seen, page, form, field, sameName);
            if (candidate.score == 0)
                continue;
            candidate.score += ofForm;
            if (!stepsForm) {
                if (!elsewhere || candidate.score > elsewhere->score)
                    elsewhere = candidate;
                continue;
            }
            if (!best || candidate.score > best->score) {
                next = std::exchange(best, candidate);
            } else if (!next || candidate.score > next->score) {
                next = candidate;
            }
        }
    }
    if (!anyFits)
        return noFieldLeftReason(seen.form);
    if (elsewhere && (!best || elsewhere->score > best->score)) {
        const myForm& form = *forms[std::size_t(elsewhere->formPosition)];
        return otherFormReason(candidateOf(page, *elsewhere),
                               formDescription(form.index, form.name));
    }
    if (!best)
        return NothingAgreesReason;
    if (next && best->score - next->score < kClearLead) {
        const auto formOf = [&](const Scored& scored) {
            if (best->formPosition == next->formPosition)
                return QString();
            const myForm& form = *forms[std::size_t(scored.formPosition)];
            return formDescription(form.index, form.name);
        };
        return evenFieldsReason(candidateOf(page, *best), candidateOf(page, *next), formOf(*best),
                                formOf(*next));
    }
    if (const auto refused =
            refusal(page, best->formPosition, best->fieldPosition, &seen.field, passwordStep))
        return *refused;
    return offered(step, page, best->formPosition, best->fieldPosition, &seen.field,
                   sharedFactsWords(best->shared), checks);
}

// The field of the form reached whose name is the one closest to the step's, for a step that
// kept nothing of the field it meant; nothing (an empty reason) when its name is not what fails.
std::variant<StepFix, QString> byClosestName(const ScriptStep& step, const CheckedPage& page,
                                             const FixCheck& checks, bool passwordStep)
{
    const std::optional<int> form = page.reachForm(step.form);
    if (!form || step.field.position)
        return QString();
    const auto& fields = page.forms()[std::size_t(*form)]->inputs;
    // A name several fields bear, of which one alone fits the function, names that one.
    std::vector<int> named;
    for (const int at : page.fieldsBearing(*form, foldedName(step.field.name))) {
        if (fitsType(step.function, fields[std::size_t(at)]->type))
            named.push_back(at);
    }
    if (named.size() > 1) {
        const auto candidate = [&](int at) {
            const myInput& field = *fields[std::size_t(at)];
            return Candidate{field.index, field.name, field.type};
        };
        return evenFieldsReason(candidate(named[0]), candidate(named[1]));
    }
    if (page.fieldsNamed(*form, step.field.name) > 0) {
        if (named.empty() || page.fieldsNamed(*form, step.field.name) == 1)
            return QString(); // what fails is not the name
        if (const auto refused = refusal(page, *form, named.front(), nullptr, passwordStep))
            return *refused;
        SharedFacts sameName;
        sameName.name = true;
        return offered(step, page, *form, named.front(), nullptr, sharedFactsWords(sameName),
                       checks);
    }
    QStringList names;
    std::vector<int> positions;
    for (int field = 0; field < int(fields.size()); ++field) {
        if (fitsType(step.function, fields[std::size_t(field)]->type)) {
            names.append(fields[std::size_t(field)]->name);
            positions.push_back(field);
        }
    }
    const std::optional<qsizetype> closest = onlyClosestName(step.field.name, names);
    if (!closest)
        return noCloseNameReason(step.field.name);
    const int field = positions[std::size_t(*closest)];
    if (const auto refused = refusal(page, *form, field, nullptr, passwordStep))
        return *refused;
    return offered(step, page, *form, field, nullptr, ClosestNameWords, checks);
}

} // namespace

std::variant<StepFix, QString> repairStep(const ScriptStep& step,
                                          const std::optional<StepEvidence>& seen,
                                          const CheckedPage& page, const FixCheck& checks,
                                          bool passwordStep)
{
    if (seen && page.hasFacts())
        return byEvidence(step, *seen, page, checks, passwordStep);
    return byClosestName(step, page, checks, passwordStep);
}

std::variant<StepFix, QString> byUniqueName(const ScriptStep& step, int formPosition,
                                            int fieldPosition, const CheckedPage& page,
                                            const FixCheck& checks)
{
    return offered(step, page, formPosition, fieldPosition, nullptr, UniqueNameWords, checks);
}
