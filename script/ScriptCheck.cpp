#include "script/ScriptCheck.h"

#include "script/FieldChange.h"
#include "script/Reach.h"
#include "script/SeenOnPage.h"
#include "script/StepReasons.h"
#include "script/Variables.h"

using namespace Qt::StringLiterals;

namespace {

QString typeOf(const myForm&)
{
    return {};
}

QString typeOf(const myInput& field)
{
    return field.type;
}

// The candidates `reach` needs for `reference`: only those whose folded name equals its name,
// looked up once instead of going through every form or field.
template <class Records>
std::vector<Candidate> candidatesFor(const Reference& reference,
                                     const QHash<QString, std::vector<int>>& bearers,
                                     const Records& records)
{
    std::vector<Candidate> candidates;
    if (reference.position)
        return candidates;
    for (const int at : bearers.value(foldedName(reference.name))) {
        const auto& record = records[std::size_t(at)];
        candidates.push_back({at, record->name, typeOf(*record)});
    }
    return candidates;
}

template <class Records> QStringList namesOf(const Records& records)
{
    QStringList names;
    names.reserve(qsizetype(records.size()));
    for (const auto& record : records)
        names.append(record->name);
    return names;
}

template <class Records> QHash<QString, std::vector<int>> bearersOf(const Records& records)
{
    QHash<QString, std::vector<int>> bearers;
    bearers.reserve(qsizetype(records.size()));
    for (std::size_t at = 0; at < records.size(); ++at)
        bearers[foldedName(records[at]->name)].push_back(int(at));
    return bearers;
}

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
    if (step.function != HostFunction::SetFormSelectValue || !step.value)
        return std::nullopt;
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

CheckedPage::CheckedPage(const FormList& forms, PageFacts facts)
    : m_forms(forms)
    , m_facts(std::move(facts))
    , m_formNames(bearersOf(forms))
{
    if (m_facts.size() != m_forms.size())
        m_facts.clear(); // facts of another listing say nothing of these forms
    m_fieldNames.reserve(forms.size());
    for (const std::shared_ptr<myForm>& form : forms)
        m_fieldNames.push_back(bearersOf(form->inputs));
}

std::variant<CheckedPage::Target, QString> CheckedPage::resolve(const ScriptStep& step) const
{
    const int formCount = int(m_forms.size());
    const Reached toForm =
        reach(step.form, candidatesFor(step.form, m_formNames, m_forms), formCount);
    if (toForm.outcome != Reached::Outcome::Found)
        return unreachedReason(step.form, toForm, namesOf(m_forms), formCount);

    const std::shared_ptr<myForm>& form = m_forms[std::size_t(toForm.position)];
    const auto& fields = form->inputs;
    const int fieldCount = int(fields.size());
    const Reached toField = reach(
        step.field, candidatesFor(step.field, m_fieldNames[std::size_t(toForm.position)], fields),
        fieldCount);
    if (toField.outcome != Reached::Outcome::Found) {
        return unreachedReason(step.field, toField, namesOf(fields), fieldCount,
                               formDescription(form->index, form->name));
    }
    return Target{toForm.position, form, fields[std::size_t(toField.position)], toField.position};
}

std::optional<int> CheckedPage::reachForm(const Reference& reference) const
{
    const int formCount = int(m_forms.size());
    const Reached toForm =
        reach(reference, candidatesFor(reference, m_formNames, m_forms), formCount);
    return toForm.outcome == Reached::Outcome::Found ? std::optional(toForm.position)
                                                     : std::nullopt;
}

qsizetype CheckedPage::formsNamed(const QString& name) const
{
    return qsizetype(m_formNames.value(foldedName(name)).size());
}

qsizetype CheckedPage::fieldsNamed(int formPosition, const QString& name) const
{
    return qsizetype(m_fieldNames[std::size_t(formPosition)].value(foldedName(name)).size());
}

const std::vector<int>& CheckedPage::fieldsBearing(int formPosition,
                                                   const QString& foldedName) const
{
    static const std::vector<int> none;
    const Bearers& bearers = m_fieldNames[std::size_t(formPosition)];
    const auto found = bearers.constFind(foldedName);
    return found == bearers.cend() ? none : *found;
}

const FormFacts* CheckedPage::formFacts(int formPosition) const
{
    return m_facts.empty() ? nullptr : &m_facts[std::size_t(formPosition)];
}

const FieldFacts* CheckedPage::fieldFacts(int formPosition, int fieldPosition) const
{
    const FormFacts* form = formFacts(formPosition);
    return form && std::size_t(fieldPosition) < form->fields.size()
               ? &form->fields[std::size_t(fieldPosition)]
               : nullptr;
}

StepEvidence CheckedPage::evidenceAt(int formPosition, int fieldPosition) const
{
    const myForm& form = *m_forms[std::size_t(formPosition)];
    return {seenForm(form, formFacts(formPosition)),
            seenField(*form.inputs[std::size_t(fieldPosition)],
                      fieldFacts(formPosition, fieldPosition))};
}

SeenField CheckedPage::comparable(const SeenField& seen) const
{
    if (hasFacts())
        return seen;
    SeenField bare;
    bare.position = seen.position;
    bare.name = seen.name;
    bare.type = seen.type;
    bare.value = seen.value;
    return bare;
}

bool CheckedPage::anotherAgrees(const SeenField& seen, int formPosition, int fieldPosition) const
{
    const auto agreesAt = [&](int form, int field) {
        if (form == formPosition && field == fieldPosition)
            return false;
        const myInput& input = *m_forms[std::size_t(form)]->inputs[std::size_t(field)];
        return agreesWithSeen(seen, comparable(seenField(input, fieldFacts(form, field))));
    };
    const QString name = foldedName(seen.name);
    for (int form = 0; form < int(m_forms.size()); ++form) {
        if (!seen.name.isEmpty()) {
            // Only a field of that name can agree: the others are not looked at.
            for (const int field : fieldsBearing(form, name)) {
                if (agreesAt(form, field))
                    return true;
            }
            continue;
        }
        for (int field = 0; field < int(m_forms[std::size_t(form)]->inputs.size()); ++field) {
            if (agreesAt(form, field))
                return true;
        }
    }
    return false;
}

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
            const auto repair = kind == Verdict::Fragile
                                    ? byUniqueName(step, verdict.reached->formPosition,
                                                   verdict.reached->fieldPosition, page, checksOk)
                                    : repairStep(step, stepRow.seen, page, checksOk,
                                                 typesAPassword(step, seen, secrets));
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
    const auto form = fix.step.form == step.form ? std::nullopt : std::optional(fix.step.form);
    return fixOfferedWords(form, fix.step.field, fix.evidence);
}
