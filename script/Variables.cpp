#include "script/Variables.h"

#include "script/Script.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The field's name as the step knows it: from its reference, else from the recording.
QString fieldNameOf(const StepRow& row)
{
    if (!row.step->field.position)
        return row.step->field.name;
    return row.recorded ? row.recorded->name : QString();
}

QString variableFor(const StepRow& row, int stepNumber, const QSet<QString>& taken)
{
    QString base = u'$' + fieldNameOf(row);
    if (!isVariable(base)) {
        const int position =
            row.step->field.position.value_or(row.recorded ? row.recorded->index : stepNumber);
        base = u"$field"_s + QString::number(position);
    }
    QString name = base;
    for (int number = 2; taken.contains(name.toCaseFolded()); ++number)
        name = base + QString::number(number);
    return name;
}

} // namespace

QStringList variablesOf(const Script& script)
{
    QStringList variables;
    QSet<QString> seen;
    for (const ScriptRow& row : script.rows()) {
        const auto* step = std::get_if<StepRow>(&row);
        if (!step || !step->step || !step->step->value ||
            step->step->value->kind != StepValue::Kind::Variable)
            continue;
        const QString& variable = step->step->value->text;
        if (!seen.contains(variable)) {
            seen.insert(variable);
            variables.append(variable);
        }
    }
    return variables;
}

std::vector<std::pair<QString, QString>> makeVariables(Script& script)
{
    // The host's variable names ignore letter case, so $Email and $email would be one.
    QSet<QString> taken;
    for (const QString& variable : variablesOf(script))
        taken.insert(variable.toCaseFolded());
    taken.insert(u"$webviewerref"_s);

    std::vector<std::pair<QString, QString>> made;
    const std::vector<ScriptRow>& rows = script.rows();
    int stepNumber = 0;
    for (int at = 0; at < int(rows.size()); ++at) {
        const auto* row = std::get_if<StepRow>(&rows[std::size_t(at)]);
        if (!row)
            continue;
        ++stepNumber;
        if (!row->step || !row->step->value || row->step->value->kind != StepValue::Kind::Text)
            continue;
        const QString variable = variableFor(*row, stepNumber, taken);
        taken.insert(variable.toCaseFolded());
        made.emplace_back(variable, row->step->value->text);
        script.setValue(at, {StepValue::Kind::Variable, variable});
    }
    return made;
}
