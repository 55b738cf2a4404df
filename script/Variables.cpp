/*
 * Finds, names and fills in the variables and expressions that a script's steps take their values
 * from. The listing functions walk the rows in order and tell values apart by a folded key, while
 * returning the spelling met first. New names come from variableForField, which makeVariables and
 * placeholderFor feed with the names already taken. Sets of taken or secret names hold case-folded
 * text throughout, so whatever is looked up in them must be folded first. Expressions are the
 * exception when values are looked up: those match only as written.
 */
#include "script/Variables.h"

#include "script/HostText.h"
#include "script/Script.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// `text` as a variable's name: each run of characters a name cannot hold becomes one "_".
QString nameFrom(const QString& text)
{
    // Runs at the start or end leave nothing: "*first--name:" gives "first_name". Underscores of
    // the text itself are kept, except at the end, so a text without a letter or digit comes out
    // empty.
    QString name;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == u'_')
            name += c;
        else if (!name.isEmpty() && !name.endsWith(u'_'))
            name += u'_';
    }
    while (name.endsWith(u'_'))
        name.chop(1);
    return name;
}

// `text` as a variable's name when it holds a word: digits alone are a position, not a name.
QString wordsOf(const QString& text)
{
    const QString name = nameFrom(text);
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); }) ? name
                                                                                       : QString();
}

// The part of a field's name that names it: the last bracketed key of "user[email]"; none when
// that key is a position, as in "wpforms[fields][5]".
QString keyOf(const QString& fieldName)
{
    // "user[email]" splits into "user", "email" and an empty part; from the back, the empty one is
    // skipped and "email" is taken. In "wpforms[fields][5]" the search ends at "5", which wordsOf
    // turns into an empty name, and never falls back to "fields". "tags[]" gives "tags".
    const QStringList parts = fieldName.split(QRegularExpression(u"[\\[\\]]"_s));
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        if (!nameFrom(*part).isEmpty())
            return wordsOf(*part);
    }
    return {};
}

// The value the user gives a step on the value list: its variable or its expression.
const StepValue* givenValue(const ScriptRow& row)
{
    // Null covers a row that is no step, a step row without a step, a step without a value, and a
    // literal. A non-null result therefore proves that the row holds a StepRow, which
    // secretVariables relies on.
    const auto* step = std::get_if<StepRow>(&row);
    return step && step->step && step->step->value && isGivenValue(*step->step->value)
               ? &*step->step->value
               : nullptr;
}

// How the value list tells one given value from another: a variable's letter case aside.
QString givenKey(const StepValue& value)
{
    return value.kind == StepValue::Kind::Variable ? value.text.toCaseFolded() : value.text;
}

// The variables an expression uses, as it spells them; its quoted texts hold none.
QStringList variablesIn(QStringView expression)
{
    QStringList variables;
    for (qsizetype at = 0; at < expression.size();) {
        if (expression[at] == u'"') {
            (void)unquoted(expression, at);
        } else if (expression[at] == u'$') {
            const qsizetype end = variableEnd(expression, at);
            variables.append(expression.sliced(at, end - at).toString());
            at = end;
        } else {
            ++at;
        }
    }
    return variables;
}

// Whether a variable's name, case-folded, says it holds a password: the inspector's $Value
// stands for any value, a password's too.
bool namedAsSecret(const QString& folded)
{
    return folded == u"$value"_s || namedAsPassword(folded);
}

std::optional<QString> valueVariable(const ScriptRow& row)
{
    const auto* step = std::get_if<StepRow>(&row);
    if (!step || !step->step || !step->step->value ||
        step->step->value->kind != StepValue::Kind::Variable)
        return std::nullopt;
    return step->step->value->text;
}

QSet<QString> takenNames(const Script& script)
{
    QSet<QString> taken;
    for (const QString& variable : variablesOf(script))
        taken.insert(variable.toCaseFolded());
    // Both names are reserved even when no step uses them: a field named "value" gets "$value2".
    taken.insert(u"$webviewerref"_s);
    taken.insert(u"$value"_s); // the inspector's placeholder, a secret
    return taken;
}

int stepCount(const Script& script)
{
    return int(std::count_if(script.rows().begin(), script.rows().end(), [](const ScriptRow& row) {
        return std::holds_alternative<StepRow>(row);
    }));
}

} // namespace

const QString WebViewerRefAsValue =
    u"$WebViewerRef is the web viewer the host hands in, not a value"_s;

QStringList variablesOf(const Script& script)
{
    // The list keeps the order and the set finds repeats, so "$Email" followed by "$email" gives
    // "$Email" alone.
    QStringList variables;
    QSet<QString> seen;
    for (const ScriptRow& row : script.rows()) {
        const std::optional<QString> variable = valueVariable(row);
        if (variable && !seen.contains(variable->toCaseFolded())) {
            seen.insert(variable->toCaseFolded());
            variables.append(*variable);
        }
    }
    return variables;
}

QStringList variablesAndExpressionsOf(const Script& script)
{
    QStringList given;
    QSet<QString> seen;
    for (const ScriptRow& row : script.rows()) {
        const StepValue* value = givenValue(row);
        if (value && !seen.contains(givenKey(*value))) {
            seen.insert(givenKey(*value));
            given.append(value->text);
        }
    }
    return given;
}

QString variableForField(const QString& name, const QString& label, int number,
                         const QSet<QString>& taken)
{
    // Each source is tried only when the one before gave no word. For "wpforms[fields][5]" the
    // label "Your E-mail" gives "$your_e_mail"; without a label, the whole name gives
    // "$wpforms_fields_5". Only the label is lowered; a field's name keeps its letter case.
    QString base = keyOf(name);
    if (base.isEmpty())
        base = wordsOf(label).toLower();
    if (base.isEmpty())
        base = wordsOf(name);
    if (base.isEmpty())
        base = u"value"_s + QString::number(number);
    base.prepend(u'$');
    QString variable = base;
    // With "$email" and "$email2" taken, the result is "$email3". The new name is not added to
    // `taken`; a caller that names several fields has to do that.
    for (int again = 2; taken.contains(variable.toCaseFolded()); ++again)
        variable = base + QString::number(again);
    return variable;
}

QString placeholderFor(const Script& script, const RecordedField& field)
{
    // The same field, whatever type it shows now: a "show password" toggle changes it.
    const auto sameFieldAs = [&field](const RecordedField& other) {
        return other.frameField == field.frameField && other.formIndex == field.formIndex &&
               other.index == field.index && other.name == field.name;
    };
    // The first step of the field that holds a variable decides. One with a literal or an
    // expression is passed over and the search goes on.
    for (const ScriptRow& row : script.rows()) {
        const auto* step = std::get_if<StepRow>(&row);
        if (step && step->recorded && sameFieldAs(*step->recorded)) {
            if (const std::optional<QString> variable = valueVariable(row))
                return *variable;
        }
    }
    // The number is one past the step rows the script has, and shows only when neither name nor
    // label holds a word: after two steps it gives "$value3".
    return variableForField(field.name, field.label, stepCount(script) + 1, takenNames(script));
}

std::vector<std::pair<QString, QString>> makeVariables(Script& script)
{
    QSet<QString> taken = takenNames(script);
    std::vector<std::pair<QString, QString>> made;
    const std::vector<ScriptRow>& rows = script.rows();
    int stepNumber = 0;
    for (int at = 0; at < int(rows.size()); ++at) {
        const auto* row = std::get_if<StepRow>(&rows[std::size_t(at)]);
        if (!row)
            continue;
        // Steps that keep their value count too, so the number in "$value4" is the step's place
        // among the step rows, as in placeholderFor.
        ++stepNumber;
        // Only texts are turned into variables; numbers, expressions and existing variables stay
        // as they are.
        if (!row->step || !row->step->value || row->step->value->kind != StepValue::Kind::Text)
            continue;
        // The field's name as the step knows it: from its reference, else from the recording.
        const QString name = !row->step->field.position ? row->step->field.name
                             : row->recorded            ? row->recorded->name
                                                        : QString();
        const QString variable = variableForField(
            name, row->recorded ? row->recorded->label : QString(), stepNumber, taken);
        // Without this, two steps on a field "email" would share one variable although their
        // literals may differ; with it the second becomes "$email2".
        taken.insert(variable.toCaseFolded());
        // The literal is copied out before setValue replaces it in the row.
        made.emplace_back(variable, row->step->value->text);
        script.setValue(at, {StepValue::Kind::Variable, variable});
    }
    return made;
}

QSet<QString> secretVariables(const Script& script, const QSet<QString>& alsoSecret)
{
    QSet<QString> secrets = alsoSecret;
    // Expressions wait until all rows are read, because a variable may turn out secret only in a
    // later row, through its recorded password field.
    std::vector<QString> expressions;
    for (const ScriptRow& row : script.rows()) {
        const StepValue* value = givenValue(row);
        if (!value)
            continue;
        const QString folded = value->text.toCaseFolded();
        const auto& recorded = std::get<StepRow>(row).recorded;
        // What goes into a recorded password field is secret whatever its name or kind, an
        // expression included.
        if ((recorded && recorded->password) ||
            (value->kind == StepValue::Kind::Variable && namedAsSecret(folded)))
            secrets.insert(folded);
        else if (value->kind == StepValue::Kind::Expression)
            expressions.push_back(value->text);
    }
    // An expression shows what its variables hold: a secret among them makes it one.
    for (const QString& expression : expressions) {
        const QStringList variables = variablesIn(expression);
        if (std::any_of(variables.begin(), variables.end(), [&secrets](const QString& variable) {
                const QString folded = variable.toCaseFolded();
                return namedAsSecret(folded) || secrets.contains(folded);
            }))
            secrets.insert(expression.toCaseFolded());
    }
    return secrets;
}

bool isSecret(const QSet<QString>& secrets, const QString& variable)
{
    return secrets.contains(variable.toCaseFolded());
}

QString valueOfVariable(const QHash<QString, QString>& values, const QString& variable)
{
    // The exact spelling goes first: should the hash hold both "$Email" and "$email", the scan
    // below would return whichever it meets first, and a QHash has no fixed order.
    if (const auto exact = values.constFind(variable); exact != values.cend())
        return *exact;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (value.key().compare(variable, Qt::CaseInsensitive) == 0)
            return *value;
    }
    // A missing variable and one with an empty value look the same to the caller, which is why
    // withoutValues searches the keys itself.
    return {};
}

bool isGivenValue(const StepValue& value)
{
    return value.kind == StepValue::Kind::Variable || value.kind == StepValue::Kind::Expression;
}

QString actualValue(const StepValue& value, const QHash<QString, QString>& values)
{
    switch (value.kind) {
    case StepValue::Kind::Variable:
        return valueOfVariable(values, value.text);
    case StepValue::Kind::Expression:
        // An expression is looked up by its exact text, letter case included.
        return values.value(value.text);
    case StepValue::Kind::Text:
    case StepValue::Kind::Number:
        break;
    }
    return value.text;
}

QStringList withoutValues(const Script& script, int from, int to,
                          const QHash<QString, QString>& values, EmptyValue empty)
{
    // With "$Email" present but empty, a step using "$email" is missing under EmptyValue::Missing
    // and has its value under EmptyValue::Given.
    const auto hasValue = [&](const StepValue& value) {
        if (!actualValue(value, values).isEmpty())
            return true;
        if (empty == EmptyValue::Missing)
            return false;
        // An empty text given on purpose: its entry is there.
        if (value.kind != StepValue::Kind::Variable)
            return values.contains(value.text);
        return std::any_of(values.keyBegin(), values.keyEnd(), [&](const QString& variable) {
            return variable.compare(value.text, Qt::CaseInsensitive) == 0;
        });
    };
    QStringList missing;
    QSet<QString> seen;
    const auto& rows = script.rows();
    // Bounds outside the script are cut to it: from -1 to 99 in a script of three rows visits rows
    // 0 to 2.
    for (int at = std::max(from, 0); at < to && at < int(rows.size()); ++at) {
        const StepValue* value = givenValue(rows[std::size_t(at)]);
        if (value && !hasValue(*value) && !seen.contains(givenKey(*value))) {
            seen.insert(givenKey(*value));
            missing.append(value->text);
        }
    }
    return missing;
}

bool isWebViewerRef(const QString& variable)
{
    return variable.compare(u"$WebViewerRef"_s, Qt::CaseInsensitive) == 0;
}

bool namedAsPassword(const QString& text)
{
    // Part of a word is enough: "userPwd" and "Passphrase" both count.
    const QString folded = text.toCaseFolded();
    return folded.contains(u"pass"_s) || folded.contains(u"pwd"_s);
}
