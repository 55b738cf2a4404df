#pragma once

#include "script/Variables.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <optional>

class Script;

// What Play tells about a script it plays: in the summary under the list and while it waits. A
// step's own status is a StepResult; the reasons it gives are in StepReasons.h.

// Every variable and expression the steps of rows [from, to) use that has no value (or an empty
// one) in `values`, said so at once.
std::optional<QString> missingValue(const Script& script, int from, int to,
                                    const QHash<QString, QString>& values,
                                    EmptyValue empty = EmptyValue::Missing);

// "Played 12 of 12 steps in 1.4 s"; "Stopped at step 7 of 12: <reason>"; "Stopped after step 7
// of 12" when the user stopped play and step 7 ended as the page answered it.
QString playedSummary(int played, int total, std::chrono::milliseconds took);
QString stoppedSummary(int step, int total, const QString& reason);
QString stoppedAfterSummary(int step, int total);

// What play waits for, and the seconds it still waits: "waiting for page http://…/pay.html: 24 s".
// What may be awaited: a page row's page (its address as page rows show it), the page a step
// opened, a submit button's form that the page has not sent yet (`form` as reasons name it), or a
// step's field (awaitedFieldWords in StepReasons.h).
QString waitingText(const QString& awaited, std::chrono::seconds left);
QString awaitedPage(const QString& address);
QString awaitedSend(const QString& form);
extern const QString AwaitedLoad;

// What a step that reads shows for a field that is, was or looks like a password field.
extern const QString PasswordFieldNotRead;
