/*
 * Compares the facts a step saw with those of the field it reaches now, and leaves the wording of
 * a difference to changedReason.
 */
#include "script/FieldChange.h"

#include "forms/SnippetRules.h"
#include "script/StepReasons.h"

namespace {

bool sameFact(const QString& seen, const QString& now)
{
    // Not symmetric: a fact that was seen and is now empty counts as a disagreement.
    return seen.isEmpty() || seen == now;
}

} // namespace

bool agreesWithSeen(const SeenField& seen, const SeenField& field)
{
    return (seen.name.isEmpty() || foldedName(seen.name) == foldedName(field.name)) &&
           sameFact(seen.id, field.id) && sameFact(seen.label, field.label) &&
           sameFact(seen.value, field.value);
}

std::optional<QString> changeReason(const SeenField& seen, const SeenField& reached,
                                    bool anotherAgrees)
{
    // Another type is enough by itself, whereas a new label alone changes nothing unless another
    // field fits better.
    const bool otherType = seen.type.compare(reached.type, Qt::CaseInsensitive) != 0;
    if (otherType || (!agreesWithSeen(seen, reached) && anotherAgrees))
        return changedReason(seen, reached);
    return std::nullopt;
}
