#include "script/PlayTexts.h"

#include "script/Script.h"
#include "script/Variables.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// The most names a reason lists; a longer list says the closest name instead.
constexpr qsizetype kNamesShown = 10;

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QString referenceWords(const QString& what, const Reference& reference)
{
    return reference.position ? u"%1 %2"_s.arg(what).arg(*reference.position)
                              : u"%1 %2"_s.arg(what, quoted(reference.name));
}

QString secondsText(std::chrono::milliseconds took)
{
    return QLocale::c().toString(double(took.count()) / 1000.0, 'f', 1);
}

// What there was instead: the names when they are few, else the closest one, else the count.
QString whatThereWas(const Missing& missing, const QString& what)
{
    QStringList named;
    for (const QString& name : missing.names) {
        if (!name.isEmpty() && !named.contains(name))
            named << name;
    }
    const QString owner = missing.formFound ? u"the form has"_s : u"the page has"_s;
    if (missing.count == 0)
        return u"%1 no %2s"_s.arg(owner, what);
    const Reference& reference = missing.formFound ? missing.field : missing.form;
    const QString counted = u"%1 %2 %3%4"_s.arg(owner)
                                .arg(missing.count)
                                .arg(what, missing.count == 1 ? QString() : u"s"_s);
    if (reference.position) // a position goes beyond the count
        return counted;
    if (!named.isEmpty() && named.size() <= kNamesShown && missing.count <= kNamesShown)
        return u"%1: %2"_s.arg(owner, named.join(u", "_s));
    if (const auto closest = closestName(reference.name, named))
        return u"%1; closest name: %2"_s.arg(counted, quoted(*closest));
    return counted;
}

} // namespace

std::optional<QString> missingValue(const Script& script, int from, int to,
                                    const QHash<QString, QString>& values)
{
    const auto& rows = script.rows();
    for (int at = std::max(from, 0); at < to && at < int(rows.size()); ++at) {
        const auto* row = std::get_if<StepRow>(&rows[std::size_t(at)]);
        if (!row || !row->step || !row->step->value ||
            row->step->value->kind != StepValue::Kind::Variable)
            continue;
        const QString& variable = row->step->value->text;
        if (valueOfVariable(values, variable).isEmpty())
            return u"the variable %1 has no value: fill it in under the steps"_s.arg(variable);
    }
    return std::nullopt;
}

QString passedText(std::chrono::milliseconds took, const std::optional<QString>& value)
{
    const QString passed = u"passed (%1 ms)"_s.arg(took.count());
    return value ? passed + u": "_s + *value : passed;
}

QString failedText(const QString& reason)
{
    return u"failed: "_s + reason;
}

QString playedSummary(int played, int total, std::chrono::milliseconds took)
{
    return u"Played %1 of %2 steps in %3 s"_s.arg(played).arg(total).arg(secondsText(took));
}

QString stoppedSummary(int step, int total, const QString& reason)
{
    return u"Stopped at step %1 of %2: %3"_s.arg(step).arg(total).arg(reason);
}

QString stoppedAfterSummary(int step, int total)
{
    return u"Stopped after step %1 of %2"_s.arg(step).arg(total);
}

QString notThereReason(const Missing& missing, std::chrono::seconds waited)
{
    const QString after = u"was not on the page after %1 s"_s.arg(waited.count());
    if (!missing.formFound) {
        return u"%1 %2 (%3)"_s.arg(referenceWords(u"form"_s, missing.form), after,
                                   whatThereWas(missing, u"form"_s));
    }
    return u"%1 of %2 %3 (%4)"_s.arg(referenceWords(u"field"_s, missing.field), *missing.formFound,
                                     after, whatThereWas(missing, u"field"_s));
}

QString movedSiteReason(const QString& site, int step, const QString& scriptPage)
{
    return u"the page moved to %1 (another site) before step %2; the script's page is %3"_s.arg(
        site, QString::number(step), scriptPage);
}

const QString PasswordFieldNotRead = u"(a password field: not read)"_s;
