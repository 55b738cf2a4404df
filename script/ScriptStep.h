#pragma once

#include "forms/SnippetRules.h"

#include <QString>

#include <optional>

// How a call addresses a form or a field: by a name, as the page has it (without the quotes and
// escapes of the host's text), or by a position.
struct Reference
{
    QString name;
    std::optional<int> position; // set: the call goes by position, and `name` is empty

    static Reference named(QString name) { return {std::move(name), std::nullopt}; }
    static Reference at(int position) { return {QString(), position}; }
    bool operator==(const Reference&) const = default;
};

// The last argument of a set call.
struct StepValue
{
    enum class Kind
    {
        Text,     // a quoted text; `text` holds it unquoted
        Variable, // a variable of the host's script; `text` holds it with its $, as "$email"
        Number,   // a whole number, as the 1 or 0 of a checked state; `text` holds its digits
        // Any other calculation of the host ($month & "/" & $year): `text` holds it as written,
        // on one line and without its comments. Play takes the value the user gives it.
        Expression,
    };
    Kind kind = Kind::Text;
    QString text;

    bool operator==(const StepValue&) const = default;
};

// One call of a host function on a field. Names and texts hold no character that the host's
// one-line quoted text cannot carry: the reader and the editor refuse those.
struct ScriptStep
{
    HostFunction function = HostFunction::ClickInput;
    Reference form;
    Reference field;
    std::optional<StepValue> value; // set exactly when the function takes one

    bool operator==(const ScriptStep&) const = default;
};

// The step as a line of the host's script, written by the inspector's rules.
QString snippetOf(const ScriptStep& step);
// A reference or a value as it stands in that line.
QString referenceText(const Reference& reference);
QString valueText(const StepValue& value);

// Whether `text` is a variable of the host's script: `$` (or `$$`) and then letters, digits,
// underscores or dots.
bool isVariable(QStringView text);

// The references the inspector's rules give a form or a field from the bare facts (see
// `formReference` and `fieldReference`).
Reference formReferenceTo(const QString& name, int index, qsizetype formsWithName);
Reference fieldReferenceTo(const QString& name, const QString& type, int index,
                           qsizetype fieldsWithName);
