/*
 * Builds the sentences that tell the user why a step fails, is fragile or could not be played. The
 * functions decide nothing about the page: they take facts already found (a reference, positions,
 * names, a waiting time) and only choose the wording, so they keep no state and can be called in
 * any order. The longer reasons are put together from the same few pieces, `quoted`, the form and
 * field descriptions and the helpers of the unnamed namespace, which keeps a form or field named
 * alike from one reason to the next. Texts fixed in advance are constants near the end.
 */
#include "script/StepReasons.h"

#include "script/Article.h"
#include "script/Variables.h"

using namespace Qt::StringLiterals;

namespace {

// The most names a reason lists; a longer list says the closest name instead.
constexpr qsizetype kNamesShown = 10;

// Names what the script wrote, not what the page holds: a position gives `field 3`, a name gives
// `field "email"`. The quotes tell a field named 3 from the field at position 3.
QString referenceWords(const QString& what, const Reference& reference)
{
    return reference.position ? u"%1 %2"_s.arg(what).arg(*reference.position)
                              : u"%1 %2"_s.arg(what, quoted(reference.name));
}

QString positions(const std::vector<int>& positions)
{
    QStringList texts;
    for (int position : positions)
        texts << QString::number(position);
    return texts.join(u", "_s);
}

QString typeWord(const QString& type)
{
    if (isType(type, "select-one"_L1) || isType(type, "select-multiple"_L1))
        return u"a list"_s;
    if (isType(type, "textarea"_L1))
        return u"a text area"_s;
    if (isType(type, "checkbox"_L1))
        return u"a checkbox"_s;
    if (isType(type, "radio"_L1))
        return u"a radio button"_s;
    if (isType(type, "submit"_L1))
        return u"a submit button"_s;
    // Types without a word of their own keep the page's word, so `email` becomes "email field"
    // before it gets its article.
    return withArticle(u"%1 field"_s.arg(type));
}

// A text of the page in a reason: on one line, and not so long that it hides the rest.
QString pageWords(const QString& text)
{
    // The ellipsis counts towards the limit: 200 characters stay whole, while 201 become the first
    // 199 and "…".
    constexpr qsizetype kLongest = 200;
    // Line breaks and runs of spaces go first, so the limit measures the text as it will be shown.
    const QString line = text.simplified();
    return line.size() > kLongest ? line.left(kLongest - 1) + u'…' : line;
}

// What there was instead: the names when they are few, else the closest one, else the count.
QString whatThereWas(const Missing& missing, const QString& what)
{
    // Drops empty and repeated names for the list only; `missing.count` still counts the fields or
    // forms without a name.
    QStringList named;
    for (const QString& name : missing.names) {
        if (!name.isEmpty() && !named.contains(name))
            named << name;
    }
    const QString owner = missing.formFound ? u"the form has"_s : u"the page has"_s;
    if (missing.count == 0)
        return u"%1 no %2s"_s.arg(owner, what);
    // Once the form was found it is the field's reference that failed, and before that the form's;
    // the closest name must be sought for the one that failed.
    const Reference& reference = missing.formFound ? missing.field : missing.form;
    const QString counted = u"%1 %2 %3%4"_s.arg(owner)
                                .arg(missing.count)
                                .arg(what, missing.count == 1 ? QString() : u"s"_s);
    if (reference.position) // a position goes beyond the count
        return counted;
    // Both limits matter: 12 fields of which 3 have names are not listed, as the list would hide
    // that there are 9 more. They fall through to the count and the closest name.
    if (!named.isEmpty() && named.size() <= kNamesShown && missing.count <= kNamesShown)
        return u"%1: %2"_s.arg(owner, named.join(u", "_s));
    if (const auto closest = closestName(reference.name, named))
        return u"%1; closest name: %2"_s.arg(counted, quoted(*closest));
    return counted;
}

} // namespace

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QString formDescription(int position, const QString& name)
{
    return name.isEmpty() ? u"form %1"_s.arg(position)
                          : u"form %1 %2"_s.arg(position).arg(quoted(name));
}

QString fieldDescription(int position, const QString& name, const QString& type)
{
    // The name goes in last, after the position, so a name that itself holds something like `%1`
    // is not taken for a place to fill.
    const QString field = name.isEmpty() ? u"field %1"_s.arg(position)
                                         : u"field %1 %2"_s.arg(position).arg(quoted(name));
    return u"%1 (%2)"_s.arg(field, type);
}

// A form reached by name is called what the step's reference calls it; `form` supplies the words
// only when a position reached it.
QString formFoundWords(const Reference& reference, const Candidate& form)
{
    return reference.position ? formDescription(form.position, form.name)
                              : referenceWords(u"form"_s, reference);
}

QString unreachedReason(const Reference& reference, const Reached& reached,
                        const QStringList& names, int count, const QString& owner)
{
    // An empty `owner` is the only sign that the reference is to a form, so a caller asking about
    // a field must pass its form's description.
    const bool field = !owner.isEmpty();
    const QString what = field ? u"field"_s : u"form"_s;
    const QString where = field ? u" in "_s + owner : QString();
    switch (reached.outcome) {
    case Reached::Outcome::Found:
        return {};
    // This outcome needs `reference.position` to be set, as it is read without a check. Position 9
    // in a form of 3 fields gives `no field at position 9 in form 1 "signup" (it has 3 fields)`.
    case Reached::Outcome::Beyond: {
        const QString counted = u"%1 %2"_s.arg(count).arg(count == 1 ? what : what + u's');
        return u"no %1 at position %2%3 (%4 %5)"_s.arg(what)
            .arg(*reference.position)
            .arg(where, field ? u"it has"_s : u"the page has"_s, counted);
    }
    case Reached::Outcome::SharedName:
        return u"the name %1 is shared by %2s %3%4: the reference is ambiguous"_s.arg(
            quoted(reference.name), what, positions(reached.sharedBy), where);
    // Leaves the switch for the wording below, which looks for a close name; the other outcomes
    // have returned by then.
    case Reached::Outcome::NoName:
        break;
    }
    QString reason = u"no %1 named %2%3"_s.arg(what, quoted(reference.name), where);
    if (const auto closest = closestName(reference.name, names))
        return reason + u" (closest: %1)"_s.arg(quoted(*closest));
    // With no close name, only forms are listed. A reason about a field ends without a list.
    if (!field) {
        QStringList named;
        for (const QString& name : names) {
            if (!name.isEmpty())
                named << quoted(name);
        }
        return reason + (named.isEmpty() ? u" (the page's forms have no names)"_s
                                         : u" (the page's forms: %1)"_s.arg(named.join(u", "_s)));
    }
    return reason;
}

std::optional<QString> functionMismatch(HostFunction function, const QString& type)
{
    if (fitsType(function, type))
        return std::nullopt;
    const HostFunctionRow row = hostFunctionRow(function);
    // The suggestion keeps the direction of the step: a function that reads is answered with one
    // that reads, a function that sets with one that sets.
    const auto fitting = row.reads ? getFunctionFor(type) : setFunctionFor(type);
    if (!fitting) {
        return row.reads ? u"%1 has nothing the host's functions read"_s.arg(typeWord(type))
                         : u"%1 has nothing the host's functions set"_s.arg(typeWord(type));
    }
    return u"%1 is not used with %2: use %3"_s.arg(typeWord(type), row.name,
                                                   hostFunctionRow(*fitting).name);
}

QString valueWords(const StepValue& value, const QString& actual, const QSet<QString>& secrets)
{
    // This test must come before `actual` is used: for a secret only the text written in the step,
    // such as `$password`, gets into the reason.
    if (isGivenValue(value) && isSecret(secrets, value.text))
        return u"the value of "_s + value.text;
    return u"the value "_s + quoted(actual);
}

QString missingOptionReason(const QString& valueWords, const QStringList& optionValues)
{
    QStringList shown;
    for (const QString& option : optionValues.mid(0, 5))
        shown << quoted(option);
    // The ellipsis stands for the values left out: five values are shown without it, six as the
    // first five and "…".
    if (optionValues.size() > 5)
        shown << u"…"_s;
    return optionValues.isEmpty()
               ? u"no option has %1: the list has no options"_s.arg(valueWords)
               : u"no option has %1 (values: %2)"_s.arg(valueWords, shown.join(u", "_s));
}

// At least one of the two names must be given: with neither, the wording falls to the field's case
// and reads an empty optional.
QString byPositionReason(const std::optional<QString>& formName,
                         const std::optional<QString>& fieldName)
{
    const QString what = formName && fieldName ? u"a form or field"_s
                         : formName            ? u"a form"_s
                                               : u"a field"_s;
    const QString names = formName && fieldName
                              ? u"the names %1 and %2"_s.arg(quoted(*formName), quoted(*fieldName))
                              : u"the name %1"_s.arg(quoted(formName ? *formName : *fieldName));
    return u"by position: %1 added above breaks the step, %2 would not"_s.arg(what, names);
}

QString unfilledValuesReason(const QStringList& missing)
{
    QStringList variables;
    QStringList expressions;
    // Sorts the missing texts into two lists, each keeping its order, so variables are named
    // before expressions whatever their order in `missing`.
    for (const QString& given : missing)
        (isVariable(given) ? variables : expressions).append(given);
    // One entry follows the singular words; three give `the variables $a, $b and $c`.
    const auto listed = [](const QString& one, const QString& several, const QStringList& all) {
        if (all.size() < 2)
            return one + u' ' + all.join(QString());
        return several + u' ' + all.first(all.size() - 1).join(u", "_s) + u" and "_s + all.last();
    };
    QStringList words;
    if (!variables.isEmpty())
        words << listed(u"the variable"_s, u"the variables"_s, variables);
    if (!expressions.isEmpty())
        words << listed(u"the expression"_s, u"the expressions"_s, expressions);
    // The verb follows the total, not the kinds: one variable and one expression already "have no
    // values". `missing` must not be empty, or the sentence has no subject.
    return missing.size() == 1
               ? u"%1 has no value: fill it in under the steps"_s.arg(words.join(QString()))
               : u"%1 have no values: fill them in under the steps"_s.arg(words.join(u" and "_s));
}

QString notThereReason(const Missing& missing, std::chrono::seconds waited)
{
    const QString after = u"was not on the page after %1 s"_s.arg(waited.count());
    if (!missing.formFound) {
        return u"%1 %2 (%3)"_s.arg(referenceWords(u"form"_s, missing.form), after,
                                   whatThereWas(missing, u"form"_s));
    }
    // Gives, for instance, `field "email" of form "signup" was not on the page after 10 s (the
    // form has: name, phone)`.
    return u"%1 of %2 %3 (%4)"_s.arg(referenceWords(u"field"_s, missing.field), *missing.formFound,
                                     after, whatThereWas(missing, u"field"_s));
}

// Takes the form first but names the field first. Both are worded from the step's references, so
// it needs nothing found on the page.
QString awaitedFieldWords(const Reference& form, const Reference& field)
{
    return u"%1 of %2"_s.arg(referenceWords(u"field"_s, field), referenceWords(u"form"_s, form));
}

QString movedSiteReason(const QString& site, int step, const QString& scriptPage)
{
    // The texts go in through one `arg` call, which fills the places in a single pass. With
    // chained calls, an address holding `%2F` would have its `%2` taken for a place to fill.
    return u"the page moved to %1 (another site) before step %2; the script's page is %3"_s.arg(
        site, QString::number(step), scriptPage);
}

QString notLoadedReason(std::chrono::seconds waited)
{
    return u"the page it opened was not loaded after %1 s"_s.arg(waited.count());
}

QString otherPageReason(const QString& shown, const QString& address, std::chrono::seconds waited)
{
    return u"the page shown is %1, not %2 (waited %3 s)"_s.arg(shown, address,
                                                               QString::number(waited.count()));
}

QString keptStateReason(bool checked)
{
    return checked ? u"the page kept it checked"_s : u"the page kept it unchecked"_s;
}

QString invalidFieldWords(const Candidate& field, bool byName)
{
    return byName ? u"field "_s + quoted(field.name)
                  : fieldDescription(field.position, field.name, field.type);
}

QString unsentReason(const QString& form, const QString& field, const QString& message)
{
    const QString refused = u"the page refused to send "_s + form;
    // Without a field the message is dropped too. Only the message is shortened and put on one
    // line, since it is the page's own text and may be of any length.
    return field.isEmpty() ? refused : u"%1: %2: %3"_s.arg(refused, field, pageWords(message));
}

QString cancelledSendReason(const QString& form, std::chrono::seconds waited)
{
    return u"the page refused to send %1: its script cancelled sending, and no page opened within "
           u"%2 s"_s.arg(form)
               .arg(waited.count());
}

QString ignoredClickReason(std::chrono::seconds waited)
{
    return u"the page did not react to the click within %1 s: it sent no form and opened no page "
           u"(a page can tell a script's click from a person's, and may ignore it)"_s.arg(
               waited.count());
}

// These constants are visible to other sources only because the included header declares them
// `extern`; a `const` at namespace level is otherwise private to its source.
const QString AlreadyPlayingReason = u"the script is playing"_s;
const QString NothingToPlayReason = u"there is nothing to play"_s;
const QString StoppedReason = u"play was stopped"_s;
const QString PageGoneReason = u"the page is gone"_s;
const QString PageNotAnsweringReason = u"the page did not answer"_s;
const QString NoAnswerReason = u"the page gave no answer"_s;
const QString RendererEndedReason = u"the page's renderer ended"_s;
const QString DisabledButtonReason =
    u"the button is disabled, so the click sent nothing (a page often enables it once the form is "
    u"complete)"_s;
const QString ScriptNotTakenReason = u"the page did not take Play's script"_s;

QString changedReason(const SeenField& seen, const SeenField& reached)
{
    // The step's field by its name when it had one, else by its type; then what a person read.
    QString saw = seen.name.isEmpty() ? u"a field (%1)"_s.arg(seen.type) : quoted(seen.name);
    // Adds one further fact at most, the first there is of label, id and value. A nameless radio
    // button with neither label nor id reads `a field (radio) (value "yes")`.
    if (!seen.label.isEmpty())
        saw += u" (label %1)"_s.arg(quoted(seen.label));
    else if (!seen.id.isEmpty())
        saw += u" (id %1)"_s.arg(quoted(seen.id));
    else if (!seen.value.isEmpty())
        saw += u" (value %1)"_s.arg(quoted(seen.value));
    // The field reached gets its full description with position and type, while the one seen is
    // told by what identified it, so the two can be told apart even when they share a name.
    return u"it now reaches %1, it saw %2"_s.arg(
        fieldDescription(reached.position, reached.name, reached.type), saw);
}
