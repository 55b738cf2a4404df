#include "script/ScriptCheck.h"

#include "script/Reach.h"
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

enum class Verdict
{
    Ok,
    Fragile,
    Fails,
    NeedsValue, // the step would do, but for the value the user has not given it yet
};

struct StepVerdict
{
    Verdict verdict;
    QString text;
};

StepVerdict fails(const QString& reason)
{
    return {Verdict::Fails, u"fails: "_s + reason};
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

StepVerdict checkStep(const ScriptStep& step, const CheckedPage& page,
                      const ValuesOfVariables& values, const QSet<QString>& secrets)
{
    const auto resolved = page.resolve(step);
    if (const auto* reason = std::get_if<QString>(&resolved))
        return fails(*reason);
    const auto& [formPosition, form, field] = std::get<CheckedPage::Target>(resolved);
    if (const auto mismatch = functionMismatch(step.function, field->type))
        return fails(*mismatch);
    if (step.value && isGivenValue(*step.value) && actualValue(*step.value, values).isEmpty())
        return {Verdict::NeedsValue, u"needs a value for "_s + step.value->text};
    if (const auto problem = valueProblem(step, *field, values, secrets))
        return fails(*problem);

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
        return {Verdict::Fragile,
                u"fragile — %1: %2"_s.arg(reached,
                                          byPositionReason(nameIf(formFragile, form->name),
                                                           nameIf(fieldFragile, field->name)))};
    }
    const bool byPosition = step.form.position || step.field.position;
    return {Verdict::Ok, (byPosition ? u"ok (by position) — "_s : u"ok — "_s) + reached};
}

QString summaryOf(int ok, int fragile, int failing, int needValues, int elsewhere)
{
    const int checked = ok + fragile + failing + needValues;
    QString summary = u"%1 %2 on this page: %3 ok, %4 fragile, %5 fails"_s.arg(checked)
                          .arg(checked == 1 ? u"step"_s : u"steps"_s)
                          .arg(ok)
                          .arg(fragile)
                          .arg(failing);
    if (needValues > 0)
        summary +=
            (needValues == 1 ? u", 1 needs a value"_s : u", %1 need a value"_s.arg(needValues));
    if (elsewhere > 0)
        summary += u", %1 on other pages"_s.arg(elsewhere);
    return summary;
}

} // namespace

CheckedPage::CheckedPage(const FormList& forms)
    : m_forms(forms)
    , m_formNames(bearersOf(forms))
{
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
    return Target{toForm.position, form, fields[std::size_t(toField.position)]};
}

qsizetype CheckedPage::formsNamed(const QString& name) const
{
    return qsizetype(m_formNames.value(foldedName(name)).size());
}

qsizetype CheckedPage::fieldsNamed(int formPosition, const QString& name) const
{
    return qsizetype(m_fieldNames[std::size_t(formPosition)].value(foldedName(name)).size());
}

ScriptCheck checkScript(const Script& script, const FormList& forms, const QString& shownAddress,
                        const ValuesOfVariables& values)
{
    const CheckedPage page(forms);
    const QSet<QString> secrets = secretVariables(script);
    ScriptCheck check;
    check.perRow.reserve(script.rows().size());
    int ok = 0;
    int fragile = 0;
    int failing = 0;
    int needValues = 0;
    int elsewhere = 0;
    std::optional<QString> pageOfRow; // none until the first page row: the page shown
    for (const ScriptRow& row : script.rows()) {
        QString& text = check.perRow.emplace_back();
        if (const auto* pageRow = std::get_if<PageRow>(&row)) {
            pageOfRow = pageRow->address;
            continue;
        }
        const auto& step = std::get<StepRow>(row).step;
        if (!step)
            continue;
        if (pageOfRow && *pageOfRow != shownAddress) {
            text = u"not checked: on "_s + *pageOfRow;
            ++elsewhere;
            continue;
        }
        const StepVerdict verdict = checkStep(*step, page, values, secrets);
        text = verdict.text;
        ++(verdict.verdict == Verdict::Ok           ? ok
           : verdict.verdict == Verdict::Fragile    ? fragile
           : verdict.verdict == Verdict::NeedsValue ? needValues
                                                    : failing);
    }
    check.summary = summaryOf(ok, fragile, failing, needValues, elsewhere);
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
