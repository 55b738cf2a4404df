/*
 * Finds the form and field a script step refers to, and compares fields of the page with what a
 * step saw. The constructor builds the name indexes once. Their positions point into the stored
 * form list, and the facts run parallel to it, so all of them must keep the same order. A lookup
 * goes from a folded name to positions to candidates, which `reach` judges, first for the form and
 * then for the field inside it. The comparing methods join a record with its facts and leave the
 * verdict to `agreesWithSeen`.
 */
#include "script/CheckedPage.h"

#include "script/FieldChange.h"
#include "script/Reach.h"
#include "script/SeenOnPage.h"
#include "script/StepReasons.h"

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
    // A reference by position needs no names: `reach` has the count of records to judge it by.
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
    // Going up through the records keeps each list in ascending order: names that fold alike at
    // positions 0 and 2 give the list 0, 2.
    for (std::size_t at = 0; at < records.size(); ++at)
        bearers[foldedName(records[at]->name)].push_back(int(at));
    return bearers;
}

} // namespace

CheckedPage::CheckedPage(const FormList& forms, PageFacts facts)
    : m_forms(forms)
    , m_facts(std::move(facts))
    , m_formNames(bearersOf(forms))
{
    // After this the facts are either empty or one per form, which lets `formFacts` index them
    // after testing only for empty.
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
    // The names are gathered only on failure, since the reason needs them and `reach` does not.
    if (toForm.outcome != Reached::Outcome::Found)
        return unreachedReason(step.form, toForm, namesOf(m_forms), formCount);

    // The form has to be settled first: a field's position, and the index of field names used
    // below, mean something only within one form.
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
    // The form position is used as an index without a check, so it must be one of this page's,
    // such as `resolve` or `reachForm` gives.
    return qsizetype(m_fieldNames[std::size_t(formPosition)].value(foldedName(name)).size());
}

// Takes a name that is already folded, unlike `fieldsNamed`, which folds it itself. The result
// refers into this page's index, or to one shared empty list, so it must not be kept longer than
// the page.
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
    // The answer is null when the page has no facts, and also when this form's facts list fewer
    // fields than asked for, so a caller must expect null even where `hasFacts` is true.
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
    // The id, label, placeholder and aria-label stay empty. Otherwise a step that saw the id
    // "mail" would be held against a page that told no ids, and a fact on one side only counts as
    // a disagreement.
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
        // The page's field is cut down by `comparable`, so `seen` must have been cut down too:
        // without facts, an id left in it would agree with no field. `byName` stays false, so the
        // name counts except for a radio button.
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
        // A step that saw no name has nothing to look up, so the fields are compared one by one
        // until one agrees.
        for (int field = 0; field < int(m_forms[std::size_t(form)]->inputs.size()); ++field) {
            if (agreesAt(form, field))
                return true;
        }
    }
    return false;
}
