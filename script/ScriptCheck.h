#pragma once

#include "forms/myForm.h"
#include "script/Script.h"

#include <QHash>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

// The values the script's variables stand for, by their names with the $ ("$email").
using ValuesOfVariables = QHash<QString, QString>;

// The page's forms as a check reads them: each form's folded names with the positions bearing
// them, made once, so that a step finds its form and field without going through every one.
class CheckedPage
{
public:
    explicit CheckedPage(const FormList& forms);

    struct Target
    {
        int formPosition = -1; // among the forms
        std::shared_ptr<myForm> form;
        std::shared_ptr<myInput> field;
    };
    // The form and field the step's references lead to by `reach`, or why they lead nowhere.
    std::variant<Target, QString> resolve(const ScriptStep& step) const;

    // How many forms, or fields of the form at `formPosition`, bear `name` (by `foldedName`).
    qsizetype formsNamed(const QString& name) const;
    qsizetype fieldsNamed(int formPosition, const QString& name) const;

private:
    using Bearers = QHash<QString, std::vector<int>>;

    FormList m_forms;
    Bearers m_formNames;
    std::vector<Bearers> m_fieldNames; // one per form, in the forms' order
};

// What checking found about each row of a script, and the summary under the list.
struct ScriptCheck
{
    std::vector<QString> perRow; // the Check column's text; empty for page rows and greyed steps
    QString summary;
};

// Checks each step of `script` that belongs to the page shown at `shownAddress` (as
// `pageRowAddress` gives it) against its forms, without touching the page: a step belongs to the
// page of the last page row before it, or to the page shown when there is none.
ScriptCheck checkScript(const Script& script, const FormList& forms, const QString& shownAddress,
                        const ValuesOfVariables& values);

// Whether row `row` of `script` is a step (one the host can do) of the page shown.
bool isStepOfShownPage(const Script& script, int row, const QString& shownAddress);
