#include "script/ScriptCheck.h"

#include "script/FieldChange.h"
#include "script/Reach.h"
#include "script/SeenOnPage.h"
#include "script/StepReasons.h"
#include "script/Variables.h"

using namespace Qt::StringLiterals;

namespace {

struct StepVerdict
{
    StepResult result;
    std::optional<CheckedPage::Target> reached;
};

StepVerdict fails(const QString& reason, std::optional<CheckedPage::Target> reached = {})
{
    return {resultOf(Verdict::Fails, reason), std::move(reached)};
}

// Whether the step types a password: it saw a password field, or its value is a secret.
bool typesAPassword(const ScriptStep& step, const StepEvidence* seen, const QSet<QString>& secrets)
{
    if (seen && isType(seen->field.type, "password"_L1))
        return true;
    return step.value && isGivenValue(*step.value) && isSecret(secrets, step.value->text);
}

bool isOk(Verdict verdict)
{
    return verdict == Verdict::Ok || verdict == Verdict::OkByPosition;
}

// Why the value the step sets cannot be set, when it is a list's and no option has it.
std::optional<QString> valueProblem(const ScriptStep& step, const myInput& field,
                                    const ValuesOfVariables& values, const QSet<QString>& secrets)
{
    // Only a step that selects a list's value can miss an option; other functions and steps
    // without a value pass.
    if (step.function != HostFunction::SetFormSelectValue || !step.value)
        return std::nullopt;
    // The options are compared with what the variable stands for, not with the variable's name,
    // while the message gets both through valueWords along with the set of secret variables.
    const QString value = actualValue(*step.value, values);
    if (field.OptionValues.contains(value))
        return std::nullopt;
    return missingOptionReason(valueWords(*step.value, value, secrets), field.OptionValues);
}

// Whether the step goes to its field by the field's name, which then tells nothing apart.
bool byName(const ScriptStep& step)
{
    return !step.field.position.has_value();
}

// Whether the field at `target` is, in every fact that counts, the one the step saw.
bool agreesAt(const ScriptStep& step, const StepEvidence& seen, const CheckedPage::Target& target,
              const CheckedPage& page)
{
    return agreesWithSeen(
        page.comparable(seen.field),
        page.comparable(page.evidenceAt(target.formPosition, target.fieldPosition).field),
        byName(step));
}

// Why a step that saw `seen` reaches another field at `target` now; none when it does not.
std::optional<QString> changedFrom(const ScriptStep& step, const StepEvidence& seen,
                                   const CheckedPage::Target& target, const CheckedPage& page)
{
    const SeenField saw = page.comparable(seen.field);
    const SeenField now =
        page.comparable(page.evidenceAt(target.formPosition, target.fieldPosition).field);
    const bool agrees = agreesWithSeen(saw, now, byName(step));
    return changeReason(saw, now, byName(step),
                        !agrees &&
                            page.anotherAgrees(saw, target.formPosition, target.fieldPosition));
}

StepVerdict checkStep(const ScriptStep& step, const StepEvidence* seen, const CheckedPage& page,
                      const ValuesOfVariables& values, const QSet<QString>& secrets)
{
    const auto resolved = page.resolve(step);
    if (const auto* reason = std::get_if<QString>(&resolved))
        return fails(*reason);
    const auto& target = std::get<CheckedPage::Target>(resolved);
    const int formPosition = target.formPosition;
    const std::shared_ptr<myForm>& form = target.form;
    const std::shared_ptr<myInput>& field = target.field;
    if (seen) {
        if (const auto change = changedFrom(step, *seen, target, page))
            return {resultOf(Verdict::Changed, *change), target};
    }
    if (const auto mismatch = functionMismatch(step.function, field->type))
        return fails(*mismatch, target);
    if (step.value && isGivenValue(*step.value) && actualValue(*step.value, values).isEmpty())
        return {resultOf(Verdict::NeedsValue, step.value->text), target};
    if (const auto problem = valueProblem(step, *field, values, secrets))
        return fails(*problem, target);

    const QString reached = formDescription(form->index, form->name) + u", "_s +
                            fieldDescription(field->index, field->name, field->type);
    const bool formFragile =
        step.form.position && formGoesByName(form->name, page.formsNamed(form->name));
    const bool fieldFragile =
        step.field.position &&
        fieldGoesByName(field->name, field->type, page.fieldsNamed(formPosition, field->name));
    if (formFragile || fieldFragile) {
        // A form or field added above breaks the step; the name would not.
        const auto nameIf = [](bool fragile, const QString& name) {
            return fragile ? std::optional(name) : std::nullopt;
        };
        return {
            resultOf(Verdict::Fragile,
                     u"%1: %2"_s.arg(reached, byPositionReason(nameIf(formFragile, form->name),
                                                               nameIf(fieldFragile, field->name)))),
            target};
    }
    const bool byPosition = step.form.position || step.field.position;
    return {resultOf(byPosition ? Verdict::OkByPosition : Verdict::Ok, reached), target};
}

// What the Check column says after the verdict of a step that fails, changed or is fragile: the
// fix, or for one that fails or changed, why there is none.
QString fixWords(const StepVerdict& verdict, const ScriptStep& step,
                 const std::variant<StepFix, QString>& repair)
{
    if (const auto* fix = std::get_if<StepFix>(&repair))
        return fixOfferedText(step, *fix);
    const QString& reason = std::get<QString>(repair);
    if (verdict.result.verdict == Verdict::Fragile || reason.isEmpty())
        return {};
    return noSafeFixWords(reason);
}

// Steps on other pages are left out of the first number. With 3 ok, 1 fragile, 1 needing a value
// and 2 elsewhere it reads "5 steps on this page: 3 ok, 1 fragile, 0 fails, 1 needs a value, 2 on
// other pages". The last three parts appear only when their count is above zero.
QString summaryOf(int ok, int fragile, int failing, int changed, int needValues, int elsewhere)
{
    const int checked = ok + fragile + failing + changed + needValues;
    QString summary = u"%1 %2 on this page: %3 ok, %4 fragile, %5 fails"_s.arg(checked)
                          .arg(checked == 1 ? u"step"_s : u"steps"_s)
                          .arg(ok)
                          .arg(fragile)
                          .arg(failing);
    if (changed > 0)
        summary += u", %1 changed"_s.arg(changed);
    if (needValues > 0)
        summary +=
            (needValues == 1 ? u", 1 needs a value"_s : u", %1 need a value"_s.arg(needValues));
    if (elsewhere > 0)
        summary += u", %1 on other pages"_s.arg(elsewhere);
    return summary;
}

} // namespace

ScriptCheck checkScript(const Script& script, const FormList& forms, const PageFacts& facts,
                        const QString& shownAddress, const ValuesOfVariables& values)
{
    const CheckedPage page(forms, facts);
    const QSet<QString> secrets = secretVariables(script);
    const std::size_t rows = script.rows().size();
    ScriptCheck check;
    check.perRow.resize(rows);
    check.fixes.resize(rows);
    check.accepts.resize(rows);
    check.seen.resize(rows);
    check.fieldNames.resize(rows);
    // A repaired step is offered only when it checks ok itself, reaching what it is said to.
    const FixCheck checksOk = [&](const ScriptStep& fixed,
                                  const StepEvidence& seen) -> std::optional<QString> {
        const StepResult result = checkStep(fixed, &seen, page, values, secrets).result;
        if (isOk(result.verdict) || result.verdict == Verdict::NeedsValue)
            return std::nullopt;
        return statusText(result);
    };
    int ok = 0;
    int fragile = 0;
    int failing = 0;
    int changed = 0;
    int needValues = 0;
    int elsewhere = 0;
    std::optional<QString> pageOfRow; // none until the first page row: the page shown
    for (std::size_t at = 0; at < rows; ++at) {
        const ScriptRow& row = script.rows()[at];
        if (const auto* pageRow = std::get_if<PageRow>(&row)) {
            pageOfRow = pageRow->address;
            continue;
        }
        const StepRow& stepRow = std::get<StepRow>(row);
        if (!stepRow.step)
            continue;
        if (pageOfRow && *pageOfRow != shownAddress) {
            check.perRow[at] = resultOf(Verdict::NotChecked, u"on "_s + *pageOfRow);
            ++elsewhere;
            continue;
        }
        const ScriptStep& step = *stepRow.step;
        const StepEvidence* seen = stepRow.seen ? &*stepRow.seen : nullptr;
        StepVerdict verdict = checkStep(step, seen, page, values, secrets);
        const Verdict kind = verdict.result.verdict;
        if (const auto& reached = verdict.reached) {
            const FieldFacts* facts =
                page.fieldFacts(reached->formPosition, reached->fieldPosition);
            check.fieldNames[at] =
                facts && !facts->shownName.isEmpty() ? facts->shownName : reached->field->name;
            // What it saw is kept until the user says otherwise, unless every fact agrees.
            if (isOk(kind) && page.hasFacts() && (!seen || agreesAt(step, *seen, *reached, page)))
                check.seen[at] = page.evidenceAt(reached->formPosition, reached->fieldPosition);
        }
        if (kind == Verdict::Changed && verdict.reached && page.hasFacts()) {
            const CheckedPage::Target& reached = *verdict.reached;
            check.accepts[at] = StepFix{
                step, AcceptedWords, page.evidenceAt(reached.formPosition, reached.fieldPosition)};
        }
        if (kind == Verdict::Fails || kind == Verdict::Changed || kind == Verdict::Fragile) {
            // A fragile step's unique name only names the field it saw: one that differs from it
            // in some fact is not given its name.
            const bool sameAsSeen =
                kind == Verdict::Fragile &&
                (!seen || !page.hasFacts() || agreesAt(step, *seen, *verdict.reached, page));
            const auto repair =
                kind != Verdict::Fragile ? repairStep(step, stepRow.seen, page, checksOk,
                                                      typesAPassword(step, seen, secrets))
                : sameAsSeen             ? byUniqueName(step, verdict.reached->formPosition,
                                                        verdict.reached->fieldPosition, page, checksOk)
                                         : std::variant<StepFix, QString>(QString());
            verdict.result.fixWords = fixWords(verdict, step, repair);
            if (const auto* fix = std::get_if<StepFix>(&repair))
                check.fixes[at] = *fix;
        }
        switch (kind) {
        case Verdict::Ok:
        case Verdict::OkByPosition:
            ++ok;
            break;
        case Verdict::Fragile:
            ++fragile;
            break;
        case Verdict::Changed:
            ++changed;
            break;
        case Verdict::NeedsValue:
            ++needValues;
            break;
        case Verdict::Fails:
            ++failing;
            break;
        case Verdict::NotChecked: // a check gives these only to steps it does not check
        case Verdict::Passed:
        case Verdict::Failed:
        case Verdict::NotPlayed:
            break;
        }
        check.perRow[at] = std::move(verdict.result);
    }
    check.summary = summaryOf(ok, fragile, failing, changed, needValues, elsewhere);
    return check;
}

// Applies the rule of checkScript to a single row: a step with no page row before it belongs to
// the page shown. Rows out of range, page rows and steps the host cannot do give false.
bool isStepOfShownPage(const Script& script, int row, const QString& shownAddress)
{
    if (row < 0 || std::size_t(row) >= script.rows().size())
        return false;
    const auto* step = std::get_if<StepRow>(&script.rows()[std::size_t(row)]);
    const std::optional<QString> page = script.pageOf(row);
    return step && step->step && (!page || *page == shownAddress);
}

std::vector<QString> checkColumn(const ScriptCheck& check)
{
    std::vector<QString> texts;
    texts.reserve(check.perRow.size());
    for (const std::optional<StepResult>& result : check.perRow)
        texts.push_back(result ? statusText(*result) : QString());
    return texts;
}

QString fixOfferedText(const ScriptStep& step, const StepFix& fix)
{
    // The form is worded only when the fix changes it; otherwise the offer speaks of the field
    // alone.
    const auto form = fix.step.form == step.form ? std::nullopt : std::optional(fix.step.form);
    return fixOfferedWords(form, fix.step.field, fix.evidence);
}
