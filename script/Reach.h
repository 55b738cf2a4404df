#pragma once

#include "script/ScriptStep.h"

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

// The name of `names` closest to `name` by edit distance (letter case ignored), when one is close
// enough to be a likely slip; none otherwise.
std::optional<QString> closestName(const QString& name, const QStringList& names);

// Where in `names` the one name closest to `name` stands, by the rule of `closestName`, when no
// other name of `names` is as close; none otherwise.
std::optional<qsizetype> onlyClosestName(const QString& name, const QStringList& names);
