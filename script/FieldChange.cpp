/*
 * Counts the facts that two sightings of a field can be compared by and how many agree, then
 * decides from these counts, the types and the rest of the page whether a step's field has
 * changed.
 */
#include "script/FieldChange.h"

#include "forms/SnippetRules.h"
#include "script/StepReasons.h"

using namespace Qt::StringLiterals;

FactsCompared compareFacts(const SeenField& seen, const SeenField& field, bool byName)
{
    FactsCompared compared;
    const auto fact = [&compared](const QString& then, const QString& now) {
        if (then.isEmpty() && now.isEmpty())
            return;
        ++compared.counting;
        compared.agreeing += then == now ? 1 : 0;
    };
    // The buttons of a radio group share its name, which so tells none of them apart.
    if (!byName && !isType(seen.type, "radio"_L1))
        fact(foldedName(seen.name), foldedName(field.name));
    fact(seen.id, field.id);
    fact(seen.label, field.label);
    fact(seen.placeholder, field.placeholder);
    fact(seen.ariaLabel, field.ariaLabel);
    fact(seen.value, field.value);
    return compared;
}

bool agreesWithSeen(const SeenField& seen, const SeenField& field, bool byName)
{
    const FactsCompared compared = compareFacts(seen, field, byName);
    // When no fact counts, 0 equals 0 and the fields agree. The type is not looked at here;
    // `changeReason` compares it.
    return compared.agreeing == compared.counting;
}

std::optional<QString> changeReason(const SeenField& seen, const SeenField& reached, bool byName,
                                    bool anotherAgrees)
{
    const FactsCompared compared = compareFacts(seen, reached, byName);
    const bool otherType = seen.type.compare(reached.type, Qt::CaseInsensitive) != 0;
    const bool noneAgrees = compared.counting > 0 && compared.agreeing == 0;
    // With the same id but another label, 1 of 2 facts agrees: that is a change only if another
    // field agrees in full.
    const bool twinAgrees = compared.agreeing < compared.counting && anotherAgrees;
    if (otherType || noneAgrees || twinAgrees)
        return changedReason(seen, reached);
    return std::nullopt;
}
