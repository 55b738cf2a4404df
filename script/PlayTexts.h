#pragma once

#include "script/Reach.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class Script;

// What Play tells about a script it plays: in each step's Check column, in the summary under
// the list, and why a step found nothing to play on.

// The first variable the steps of rows [from, to) use that has no value (or an empty one) in
// `values`, said so.
std::optional<QString> missingValue(const Script& script, int from, int to,
                                    const QHash<QString, QString>& values);

// "passed (12 ms)", or "passed (3 ms): <value read>" for a step that reads.
QString passedText(std::chrono::milliseconds took, const std::optional<QString>& value = {});
QString failedText(const QString& reason);

// "Played 12 of 12 steps in 1.4 s"; "Stopped at step 7 of 12: <reason>"; "Stopped after step 7
// of 12" when the user stopped play and step 7 ended as the page answered it.
QString playedSummary(int played, int total, std::chrono::milliseconds took);
QString stoppedSummary(int step, int total, const QString& reason);
QString stoppedAfterSummary(int step, int total);

// What the page had when a step's form or field was still not there after `waited`: a field's
// reference reached nothing in the form found (`form` set), or the form's reference reached
// nothing (`form` none). `names` are the names there were to choose from, `count` how many forms
// or fields there were.
struct Missing
{
    Reference form;
    Reference field;
    std::optional<QString> formFound; // the form found, as its name or position says it
    QStringList names;
    int count = 0;
};
QString notThereReason(const Missing& missing, std::chrono::seconds waited);

// Why step number `step` did not play: the page shown is on `site`, not on the site of the page
// `scriptPage` the step belongs to.
QString movedSiteReason(const QString& site, int step, const QString& scriptPage);

// What a step that reads shows for a field that is, was or looks like a password field.
extern const QString PasswordFieldNotRead;
