#pragma once

#include "script/ScriptStep.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A form of the page, or a field of a form, as a reference may reach it.
struct Candidate
{
    int position = 0;
    QString name;
    QString type; // a field's type; empty for a form
};

// Where a reference leads among the page's forms, or among one form's fields.
struct Reached
{
    enum class Outcome
    {
        Found,      // `position` is the one reached
        NoName,     // no candidate bears the name
        SharedName, // several do: `sharedBy` holds their positions, and the reference is ambiguous
        Beyond,     // the position is not below the number of forms or fields
    };
    Outcome outcome = Outcome::NoName;
    int position = -1;
    std::vector<int> sharedBy;
};

// The rule a script's reference is resolved by, for checking and for playing alike: a name
// reaches the one candidate whose name equals it by `foldedName`, and fails when none or several
// do; a position reaches what stands there among `count`. `candidates` must hold every form or
// field whose name may equal the reference's (more do no harm).
Reached reach(const Reference& reference, const std::vector<Candidate>& candidates, int count);

// How the user is told about a form or a field: `form 1 "signup"`, `field 8 "terms" (checkbox)`.
QString formDescription(int position, const QString& name);
QString fieldDescription(int position, const QString& name, const QString& type);

// Why a reference to a form (`owner` empty) or to a field of the form described by `owner`
// reaches nothing: `reached` is what `reach` gave, `names` the names there are to choose from
// (for the closest one), `count` how many forms or fields there are.
QString unreachedReason(const Reference& reference, const Reached& reached,
                        const QStringList& names, int count, const QString& owner = {});

// The name of `names` closest to `name` by edit distance (letter case ignored), when one is close
// enough to be a likely slip; none otherwise.
std::optional<QString> closestName(const QString& name, const QStringList& names);

// Whether `function` fits a field of `type`; when it does not, the reason, naming the function
// that fits.
std::optional<QString> functionMismatch(HostFunction function, const QString& type);

// Why a list has no option for `value`: its first option values, up to five.
// How a reason names the value a step sets: "the value "it"", or for a secret, which no text
// shows, its variable: "the value of $password". `actual` is the value, its variable resolved.
QString valueWords(const StepValue& value, const QString& actual, const QSet<QString>& secrets);
QString missingOptionReason(const QString& valueWords, const QStringList& optionValues);
