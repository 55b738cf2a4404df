#pragma once

#include "script/CheckedPage.h"
#include "script/Script.h"
#include "script/StepRepair.h"
#include "script/StepResult.h"

#include <QHash>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

// The values the script's variables stand for, by their names with the $ ("$email").
using ValuesOfVariables = QHash<QString, QString>;

// What checking found about each row of a script, and the summary under the list. Each vector
// has one entry per row.
struct ScriptCheck
{
    std::vector<std::optional<StepResult>> perRow; // none for page rows and greyed steps
    std::vector<std::optional<StepFix>> fixes;     // the fix offered
    // For a step that changed and still reaches a field (on a page that told its facts): the same
    // step, taking that field as it is now as what it saw. Accept applies it, for a change of the
    // site the user intended.
    std::vector<std::optional<StepFix>> accepts;
    // What a step found ok (by name or by position) reaches now; none for the others, and for all
    // when the page told no facts.
    std::vector<std::optional<StepEvidence>> seen;
    // The Field column's name of the field a step reaches: what a person reads as its name, else
    // its name; empty where a step reaches none.
    std::vector<QString> fieldNames;
    QString summary;
};

// Checks each step of `script` that belongs to the page shown at `shownAddress` (as
// `pageRowAddress` gives it) against its forms and what `facts` tells of them, without touching
// the page: a step belongs to the page of the last page row before it, or to the page shown when
// there is none. A step that fails, changed or is fragile gets the fix that is safe, or says why
// there is none.
ScriptCheck checkScript(const Script& script, const FormList& forms, const PageFacts& facts,
                        const QString& shownAddress, const ValuesOfVariables& values);

// The Check column's texts of each row: empty for page rows and greyed steps.
std::vector<QString> checkColumn(const ScriptCheck& check);

// Whether row `row` of `script` is a step (one the host can do) of the page shown.
bool isStepOfShownPage(const Script& script, int row, const QString& shownAddress);

// What follows a verdict when `fix` is offered for `step`: ` — fix: "user_email" (same label
// "E-mail", same id)`, the form first when the fix changes it.
QString fixOfferedText(const ScriptStep& step, const StepFix& fix);
