#include "run/StepOutcomes.h"

#include "script/StepRepair.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Every verdict a status of Check or Play starts with; one that starts another comes first.
const std::array kVerdicts = {
    u"ok (by position)"_s, u"ok"_s,     u"fragile"_s, u"fails"_s,       u"changed"_s,
    u"needs a value"_s,    u"passed"_s, u"failed"_s,  u"not checked"_s,
};

// What stands between a verdict and its reason.
const std::array kSeparators = {u" \u2014 "_s, u": "_s, u" "_s};

} // namespace

StepOutcome stepOutcome(int line, const ScriptStep& step, const QString& status)
{
    StepOutcome outcome;
    outcome.line = line;
    outcome.text = snippetOf(step);
    outcome.cell = status;
    outcome.verdict = status;
    for (const QString& verdict : kVerdicts) {
        if (!outcome.cell.startsWith(verdict))
            continue;
        const QStringView rest = QStringView(outcome.cell).sliced(verdict.size());
        if (rest.isEmpty()) {
            outcome.verdict = verdict;
            break;
        }
        const auto separator =
            std::find_if(kSeparators.begin(), kSeparators.end(),
                         [&](const QString& between) { return rest.startsWith(between); });
        if (separator == kSeparators.end())
            continue; // a longer word that only starts alike
        outcome.verdict = verdict;
        outcome.reason = rest.sliced(separator->size()).toString();
        break;
    }
    return outcome;
}

StepOutcome unreachedOutcome(int line, const ScriptStep& step, bool playing)
{
    return stepOutcome(line, step, unreachedVerdict(playing));
}

ReportedFix reportedFix(const StepFix& fix)
{
    return {snippetOf(fix.step), fix.evidence};
}
