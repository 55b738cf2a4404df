#include "script/PlayTexts.h"

#include "script/Script.h"
#include "script/StepReasons.h"
#include "script/Variables.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

QString secondsText(std::chrono::milliseconds took)
{
    // The C locale keeps the decimal point whatever the user's settings: 1400 ms gives "1.4".
    return QLocale::c().toString(double(took.count()) / 1000.0, 'f', 1);
}

} // namespace

std::optional<QString> missingValue(const Script& script, int from, int to,
                                    const QHash<QString, QString>& values, EmptyValue empty)
{
    const QStringList missing = withoutValues(script, from, to, values, empty);
    return missing.isEmpty() ? std::nullopt : std::optional(unfilledValuesReason(missing));
}

QString playedSummary(int played, int total, std::chrono::milliseconds took)
{
    return u"Played %1 of %2 steps in %3 s"_s.arg(played).arg(total).arg(secondsText(took));
}

QString stoppedSummary(int step, int total, const QString& reason)
{
    // The reason goes in last, so that a "%1" within it is not taken for a place still to be
    // filled.
    return u"Stopped at step %1 of %2: %3"_s.arg(step).arg(total).arg(reason);
}

QString stoppedAfterSummary(int step, int total)
{
    return u"Stopped after step %1 of %2"_s.arg(step).arg(total);
}

QString waitingText(const QString& awaited, std::chrono::seconds left)
{
    return u"waiting for %1: %2 s"_s.arg(awaited).arg(left.count());
}

QString awaitedPage(const QString& address)
{
    return u"page "_s + address;
}

QString awaitedSend(const QString& form)
{
    return u"the page to send "_s + form;
}

const QString AwaitedLoad = u"the page the step opened"_s;

const QString PasswordFieldNotRead = u"(a password field: not read)"_s;
