#pragma once

#include "forms/FieldFacts.h"
#include "forms/myForm.h"
#include "script/ScriptStep.h"
#include "script/StepEvidence.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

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
