// The words of Check's fixes: what a fix rests on, and why no fix is safe. Declared with the
// other reasons in StepReasons.h.
#include "script/StepReasons.h"

using namespace Qt::StringLiterals;

namespace {

// A field as a fix's reasons name it: its position and its name.
QString fieldWords(const Candidate& field)
{
    // The position goes in before the name, so a percent sign and digit in a page's name are not
    // taken for a marker.
    return field.name.isEmpty() ? QString::number(field.position)
                                : u"%1 %2"_s.arg(field.position).arg(quoted(field.name));
}

} // namespace

// Lists the shared facts in a fixed order, whatever order they were found in; only the label, the
// value and the option text are quoted. A shared name and label "E-mail" give: same name, same
// label "E-mail". With nothing shared the result is empty.
QString sharedFactsWords(const SharedFacts& shared)
{
    QStringList words;
    if (shared.name)
        words.append(u"same name"_s);
    if (shared.label)
        words.append(u"same label "_s + quoted(*shared.label));
    if (shared.id)
        words.append(u"same id"_s);
    if (shared.placeholder)
        words.append(u"same placeholder"_s);
    if (shared.ariaLabel)
        words.append(u"same aria-label"_s);
    if (shared.value)
        words.append(u"same value "_s + quoted(*shared.value));
    if (shared.optionValue)
        words.append(u"same option value"_s);
    if (shared.optionText)
        words.append(u"same option text "_s + quoted(*shared.optionText));
    if (shared.position)
        words.append(u"same position"_s);
    return words.join(u", "_s);
}

const QString ClosestNameWords = u"closest name"_s;
const QString AcceptedWords = u"accept the field as it is now"_s;
const QString UniqueNameWords = u"unique name"_s;

QString fixOfferedWords(const std::optional<Reference>& form, const Reference& field,
                        const QString& evidence)
{
    const QString formWords = form ? u"form %1, "_s.arg(referenceText(*form)) : QString();
    // All three texts go into one `arg` call, which fills the markers in a single pass: a "%2"
    // inside a form's name is kept as text. Without a form, the field's reference follows "fix:"
    // directly.
    return u" — fix: %1%2 (%3)"_s.arg(formWords, referenceText(field), evidence);
}

QString noSafeFixWords(const QString& reason)
{
    // Starts with a space and a dash because it continues a line already begun, as
    // `fixOfferedWords` does.
    return u" — no safe fix: "_s + reason;
}

QString evenFieldsReason(const Candidate& best, const Candidate& next, const QString& bestForm,
                         const QString& nextForm)
{
    const auto inForm = [](const Candidate& field, const QString& form) {
        // The form is named only when the caller gives its words, and separately for each field,
        // so one of the two may go without.
        return form.isEmpty() ? fieldWords(field) : u"%1 in %2"_s.arg(fieldWords(field), form);
    };
    return u"two fields fit equally: %1, %2"_s.arg(inForm(best, bestForm), inForm(next, nextForm));
}

QString noFieldLeftReason(const SeenForm& form)
{
    // A form without a name is told by its position, unquoted, so it cannot be mistaken for a form
    // whose name is a number.
    const QString formWords =
        form.name.isEmpty() ? QString::number(form.position) : quoted(form.name);
    return u"no field of this kind is left in form "_s + formWords;
}

const QString NothingAgreesReason = u"no field agrees with what the step saw"_s;

QString hiddenFieldReason(const Candidate& best)
{
    return u"the field that fits best is hidden: "_s + fieldWords(best);
}

QString disabledFieldReason(const Candidate& best)
{
    return u"the field that fits best is disabled: "_s + fieldWords(best);
}

QString otherFormReason(const Candidate& best, const QString& form)
{
    return u"the field that fits best, %1, is in %2, which is not the step's form"_s.arg(
        fieldWords(best), form);
}

QString passwordCrossingReason(const Candidate& best, bool passwordStep)
{
    // The two cases mirror each other: `passwordStep` true means a password would land in a field
    // that shows it, false means an ordinary value would land in a password field.
    return (passwordStep ? u"the field that fits best is no password field, and a password never "
                           u"goes into a field that shows it: "_s
                         : u"the field that fits best is a password field, and the step's value "
                           u"is no password: "_s) +
           fieldWords(best);
}

const QString UnsafeTextReason =
    u"the page's new name or value holds a line break, an invisible or a direction character, "
    u"which one line of a script cannot carry"_s;

// Begins with a semicolon because it is added to the end of other words and is no sentence of its
// own.
const QString UnnamedFieldWords =
    u"; it has no name, so the browser does not send it with its form"_s;

QString noCloseNameReason(const QString& name)
{
    return u"no field of this kind has a name close to "_s + quoted(name);
}

QString failingFixReason(const QString& reason)
{
    return u"the repaired step would fail: "_s + reason;
}

QString refusedFieldReason(int stepNumber, const QString& mismatch)
{
    // The number is filled in first, so markers inside `mismatch` stay untouched. The full stop is
    // added here, so `mismatch` should come without one.
    return u"Step %1 cannot use this field: %2."_s.arg(stepNumber).arg(mismatch);
}
