#pragma once

#include "forms/FieldFacts.h"
#include "forms/myForm.h"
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

// The page's forms as a check reads them: each form's folded names with the positions bearing
// them, made once, so that a step finds its form and field without going through every one; and
// what the page told about them beyond the records (none when it told nothing: then only names
// tell fields apart).
class CheckedPage
{
public:
    explicit CheckedPage(const FormList& forms, PageFacts facts = {});

    struct Target
    {
        int formPosition = -1; // among the forms
        std::shared_ptr<myForm> form;
        std::shared_ptr<myInput> field;
        int fieldPosition = -1; // among the form's records
    };
    // The form and field the step's references lead to by `reach`, or why they lead nowhere.
    std::variant<Target, QString> resolve(const ScriptStep& step) const;
    // The position of the form `reference` leads to; none when it leads nowhere.
    std::optional<int> reachForm(const Reference& reference) const;

    // How many forms, or fields of the form at `formPosition`, bear `name` (by `foldedName`).
    qsizetype formsNamed(const QString& name) const;
    qsizetype fieldsNamed(int formPosition, const QString& name) const;
    // The positions of the fields of the form at `formPosition` that bear `name`.
    const std::vector<int>& fieldsBearing(int formPosition, const QString& foldedName) const;

    const FormList& forms() const { return m_forms; }
    bool hasFacts() const { return !m_facts.empty(); }
    const FormFacts* formFacts(int formPosition) const;
    const FieldFacts* fieldFacts(int formPosition, int fieldPosition) const;
    // What a step reaching that field sees.
    StepEvidence evidenceAt(int formPosition, int fieldPosition) const;
    // What a check can compare of `seen` on this page: without the page's facts, its name, type
    // and value alone.
    SeenField comparable(const SeenField& seen) const;
    // Whether a field of the page other than the one at those positions agrees with `seen`.
    bool anotherAgrees(const SeenField& seen, int formPosition, int fieldPosition) const;

private:
    using Bearers = QHash<QString, std::vector<int>>;

    FormList m_forms;
    PageFacts m_facts;
    Bearers m_formNames;
    std::vector<Bearers> m_fieldNames; // one per form, in the forms' order
};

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
