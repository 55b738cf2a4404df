#pragma once

#include <QString>

#include <chrono>
#include <optional>

// What Check or Play found of one step, as a value. The Check column, the details line, Play's
// status and quilmar-run's reports each write their words from it; nothing reads words back.
enum class Verdict
{
    Ok,           // Check: it reaches its field by names
    OkByPosition, // Check: it reaches its field, going by a position
    Fragile,      // Check: it goes by a position where a unique name would reach the field
    Changed,      // Check and Play: it reaches a field, but not the one it saw
    Fails,        // Check: it reaches nothing, or a field it cannot do
    NeedsValue,   // Check: it would do, but for a value not given yet
    NotChecked,   // Check: it belongs to another page, or the check never came to it
    Passed,       // Play
    Failed,       // Play
    NotPlayed,    // Play never came to it
};

// The words a status of `verdict` starts with: "ok", "ok (by position)", "fragile", "changed",
// "fails", "needs a value", "not checked", "passed", "failed", "not played".
QString verdictWords(Verdict verdict);
// Whether a step of `verdict` holds a run up: it fails, changed or failed; fragile too when
// `strict`.
bool failsRun(Verdict verdict, bool strict);

struct StepResult
{
    Verdict verdict = Verdict::NotChecked;
    // What follows the verdict's words: what the step reaches, or why it fails, changed or is
    // fragile, or the variable a value is needed for ("$email"); empty when nothing follows.
    QString reason;
    QString fixWords; // " — fix: …" for the fix offered, " — no safe fix: …" for why there is none
    std::optional<std::chrono::milliseconds> took; // how long a played step took
    std::optional<QString> valueRead;              // what a played step that reads read
};

// A result of `verdict` for `reason`, with nothing else.
StepResult resultOf(Verdict verdict, QString reason = {});

// The status as the Check column shows it: `fails: no field "mail" … — fix: "email" (same id)`,
// `passed (3 ms): Ann`, `needs a value for $email`.
QString statusText(const StepResult& result);
// The status after its verdict's words and what stands between: `no field "mail" … — fix: …`,
// `(3 ms): Ann`, `for $email`.
QString reasonText(const StepResult& result);
