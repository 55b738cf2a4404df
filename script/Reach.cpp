#include "script/Reach.h"

#include "script/Variables.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// Edits that turn one text into the other: a character inserted, removed, changed, or two
// neighbours swapped, the usual slips of typing.
int editDistance(const QString& one, const QString& other)
{
    const auto width = std::size_t(other.size()) + 1;
    std::vector<int> before(width), previous(width), current(width);
    std::iota(previous.begin(), previous.end(), 0);
    for (qsizetype i = 1; i <= one.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= other.size(); ++j) {
            const auto at = std::size_t(j);
            const int change = previous[at - 1] + (one[i - 1] == other[j - 1] ? 0 : 1);
            current[at] = std::min({previous[at] + 1, current[at - 1] + 1, change});
            if (i > 1 && j > 1 && one[i - 1] == other[j - 2] && one[i - 2] == other[j - 1])
                current[at] = std::min(current[at], before[at - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous.back();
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
    return u"a %1 field"_s.arg(type);
}

} // namespace

Reached reach(const Reference& reference, const std::vector<Candidate>& candidates, int count)
{
    if (reference.position) {
        if (*reference.position < count)
            return {Reached::Outcome::Found, *reference.position, {}};
        return {Reached::Outcome::Beyond, -1, {}};
    }
    const QString folded = foldedName(reference.name);
    std::vector<int> bearers;
    for (const Candidate& candidate : candidates) {
        if (foldedName(candidate.name) == folded)
            bearers.push_back(candidate.position);
    }
    if (bearers.size() == 1)
        return {Reached::Outcome::Found, bearers.front(), {}};
    if (bearers.empty())
        return {Reached::Outcome::NoName, -1, {}};
    return {Reached::Outcome::SharedName, -1, std::move(bearers)};
}

QString formDescription(int position, const QString& name)
{
    return name.isEmpty() ? u"form %1"_s.arg(position)
                          : u"form %1 %2"_s.arg(position).arg(quoted(name));
}

QString fieldDescription(int position, const QString& name, const QString& type)
{
    const QString field = name.isEmpty() ? u"field %1"_s.arg(position)
                                         : u"field %1 %2"_s.arg(position).arg(quoted(name));
    return u"%1 (%2)"_s.arg(field, type);
}

QString unreachedReason(const Reference& reference, const Reached& reached,
                        const QStringList& names, int count, const QString& owner)
{
    const bool field = !owner.isEmpty();
    const QString what = field ? u"field"_s : u"form"_s;
    const QString where = field ? u" in "_s + owner : QString();
    switch (reached.outcome) {
    case Reached::Outcome::Found:
        return {};
    case Reached::Outcome::Beyond: {
        const QString counted = u"%1 %2"_s.arg(count).arg(count == 1 ? what : what + u's');
        return u"no %1 at position %2%3 (%4 %5)"_s.arg(what)
            .arg(*reference.position)
            .arg(where, field ? u"it has"_s : u"the page has"_s, counted);
    }
    case Reached::Outcome::SharedName:
        return u"the name %1 is shared by %2s %3%4: the reference is ambiguous"_s.arg(
            quoted(reference.name), what, positions(reached.sharedBy), where);
    case Reached::Outcome::NoName:
        break;
    }
    QString reason = u"no %1 named %2%3"_s.arg(what, quoted(reference.name), where);
    if (const auto closest = closestName(reference.name, names))
        return reason + u" (closest: %1)"_s.arg(quoted(*closest));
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

std::optional<QString> closestName(const QString& name, const QStringList& names)
{
    const QString folded = foldedName(name);
    // A slip is a few characters: one in four, at least one, at most three.
    const int allowed = std::clamp(int(folded.size()) / 4, 1, 3);
    std::optional<QString> closest;
    int best = allowed + 1;
    for (const QString& candidate : names) {
        if (candidate.isEmpty())
            continue;
        const int distance = editDistance(folded, foldedName(candidate));
        if (distance > 0 && distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    return closest;
}

std::optional<QString> functionMismatch(HostFunction function, const QString& type)
{
    const auto fitting = readsField(function) ? getFunctionFor(type) : setFunctionFor(type);
    if (fitting == function)
        return std::nullopt;
    if (!fitting) {
        return readsField(function)
                   ? u"%1 has nothing the host's functions read"_s.arg(typeWord(type))
                   : u"%1 has nothing the host's functions set"_s.arg(typeWord(type));
    }
    return u"%1 is not used with %2: use %3"_s.arg(typeWord(type), hostFunctionName(function),
                                                   hostFunctionName(*fitting));
}

QString valueWords(const StepValue& value, const QString& actual, const QSet<QString>& secrets)
{
    if (value.kind == StepValue::Kind::Variable && isSecret(secrets, value.text))
        return u"the value of "_s + value.text;
    return u"the value "_s + quoted(actual);
}

QString missingOptionReason(const QString& valueWords, const QStringList& optionValues)
{
    QStringList shown;
    for (const QString& option : optionValues.mid(0, 5))
        shown << quoted(option);
    if (optionValues.size() > 5)
        shown << u"…"_s;
    return optionValues.isEmpty()
               ? u"no option has %1: the list has no options"_s.arg(valueWords)
               : u"no option has %1 (values: %2)"_s.arg(valueWords, shown.join(u", "_s));
}
