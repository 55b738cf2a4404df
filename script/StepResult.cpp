/*
 * Turns the outcome of a checked or played step into words and into the decision whether it holds
 * a run up. statusText joins the words of verdictWords, separatorOf and reasonText, so a verdict's
 * wording is spread over the three and they must fit each other. The switches have no default, so
 * a new verdict needs its own case in each: a value that gets past them reaches Q_UNREACHABLE,
 * which is undefined behaviour.
 */
#include "script/StepResult.h"

using namespace Qt::StringLiterals;

QString verdictWords(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok:
        return u"ok"_s;
    case Verdict::OkByPosition:
        return u"ok (by position)"_s;
    case Verdict::Fragile:
        return u"fragile"_s;
    case Verdict::Changed:
        return u"changed"_s;
    case Verdict::Fails:
        return u"fails"_s;
    case Verdict::NeedsValue:
        return u"needs a value"_s;
    case Verdict::NotChecked:
        return u"not checked"_s;
    case Verdict::Passed:
        return u"passed"_s;
    case Verdict::Failed:
        return u"failed"_s;
    case Verdict::NotPlayed:
        return u"not played"_s;
    }
    Q_UNREACHABLE();
    return {};
}

bool failsRun(Verdict verdict, bool strict)
{
    switch (verdict) {
    case Verdict::Fails:
    case Verdict::Changed:
    case Verdict::Failed:
        return true;
    case Verdict::Fragile:
        return strict;
    case Verdict::Ok:
    case Verdict::OkByPosition:
    case Verdict::NeedsValue:
    case Verdict::NotChecked:
    case Verdict::Passed:
    case Verdict::NotPlayed:
        return false;
    }
    Q_UNREACHABLE();
    return false;
}

StepResult resultOf(Verdict verdict, QString reason)
{
    StepResult result;
    result.verdict = verdict;
    result.reason = std::move(reason);
    return result;
}

namespace {

// What stands between a verdict's words and the rest of its status.
QString separatorOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok:
    case Verdict::OkByPosition:
    case Verdict::Fragile:
        return u" \u2014 "_s;
    case Verdict::Changed:
    case Verdict::Fails:
    case Verdict::NotChecked:
    case Verdict::Failed:
    case Verdict::NotPlayed:
        return u": "_s;
    case Verdict::NeedsValue:
    case Verdict::Passed:
        return u" "_s;
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace

QString reasonText(const StepResult& result)
{
    // A passed step shows its time and the value it read; reason and fixWords are ignored. A
    // missing time reads "(0 ms)", and a value read that is empty still adds the ": ".
    if (result.verdict == Verdict::Passed) {
        const QString took =
            u"(%1 ms)"_s.arg(result.took.value_or(std::chrono::milliseconds{}).count());
        return result.valueRead ? took + u": "_s + *result.valueRead : took;
    }
    if (result.verdict == Verdict::NeedsValue)
        return u"for "_s + result.reason;
    return result.reason + result.fixWords;
}

QString statusText(const StepResult& result)
{
    // Passed and NeedsValue always have words here. For the others, an empty rest drops the
    // separator too: a bare Ok gives "ok", with no dash after it.
    const QString rest = reasonText(result);
    return rest.isEmpty() ? verdictWords(result.verdict)
                          : verdictWords(result.verdict) + separatorOf(result.verdict) + rest;
}
