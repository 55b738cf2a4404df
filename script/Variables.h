#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class Script;
struct RecordedField;
struct StepValue;

// The script's variables. Their names ignore letter case, as the host's do: $Email and $email
// are one variable.

// The variables the script's steps take their values from, each once, in the order they are
// first used.
QStringList variablesOf(const Script& script);
// What the user gives values to for checking and playing: the variables and the expressions of
// the host ($month & "/" & $year) the steps take their values from, each once, in the order they
// are first used. An expression is one only as written, letter case and all.
QStringList variablesAndExpressionsOf(const Script& script);

// The variable for a field's value: the field's name ($email; $email for "user[email]"; other
// characters a name cannot hold become "_"), else, when the name's last key is a position
// ("wpforms[fields][5]") or there is none, the words of its label, else the words of the whole
// name, else $value<number>; a number from 2 on is added until no variable of `taken`
// (case-folded) has the name.
QString variableForField(const QString& name, const QString& label, int number,
                         const QSet<QString>& taken);

// The placeholder a recorded step of `field` gets for a value the recorder cannot write: the one
// an earlier step of the same field has, else a name of its own (variableForField).
QString placeholderFor(const Script& script, const RecordedField& field);

// Turns the literal value of each set step into a variable named as placeholders are, and
// returns each new variable with the literal it stands for.
std::vector<std::pair<QString, QString>> makeVariables(Script& script);

// The variables whose values are secrets, case-folded: those of fields the recorder saw as
// password fields, $Value, and those named as passwords are ("pass", "pwd"); and, case-folded
// too, the expressions that use one of them. `alsoSecret` (case-folded) are secrets whatever
// their names: values handed in from outside.
QSet<QString> secretVariables(const Script& script, const QSet<QString>& alsoSecret = {});
bool isSecret(const QSet<QString>& secrets, const QString& variable);

// The value `values` has for `variable`, letter case ignored; empty when it has none.
QString valueOfVariable(const QHash<QString, QString>& values, const QString& variable);

// Whether the user gives `value` on the value list: a variable's or an expression's.
bool isGivenValue(const StepValue& value);
// What a step sets: a literal as it stands, a variable's or an expression's value as `values`
// has it; empty when it has none.
QString actualValue(const StepValue& value, const QHash<QString, QString>& values);
// Whether an empty value counts as none, as on the list of values, where an empty cell was not
// filled in; or as the empty text, given on purpose.
enum class EmptyValue
{
    Missing,
    Given,
};
// The variables and expressions the steps of rows [from, to) use that have no value (or an empty
// one, unless it counts as given) in `values`, each once, in order.
QStringList withoutValues(const Script& script, int from, int to,
                          const QHash<QString, QString>& values,
                          EmptyValue empty = EmptyValue::Missing);

// The host hands the web viewer in as $WebViewerRef; it is never a step's value.
bool isWebViewerRef(const QString& variable);
extern const QString WebViewerRefAsValue; // why it is refused as one

// Whether a field's name or label reads as a password's, as a secret variable's name does: it
// holds "pass" or "pwd", letter case ignored.
bool namedAsPassword(const QString& text);
