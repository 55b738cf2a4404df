#pragma once

#include "script/StepEvidence.h"

#include <QString>

#include <optional>

// The rule that tells a changed field, for Check and Play alike. The facts that tell fields apart
// are the id, the label, the placeholder, the aria-label, a radio button's or checkbox's value,
// and the name where the step does not go by it (`byName`: its field reference is a name, which
// reached the field) and the field is no radio button (a group's buttons share their name). A fact
// counts when the field seen or the field reached has it: absent on both sides it says nothing,
// present on one side only it disagrees. A step that still reaches a field has changed when that
// field is of another type, when facts count and none of them agrees, or when one disagrees while
// another field of the page agrees with every one.

// How many facts count between `seen` and `field`, and how many of those agree (names compared
// by `foldedName`).
struct FactsCompared
{
    int counting = 0;
    int agreeing = 0;
};
FactsCompared compareFacts(const SeenField& seen, const SeenField& field, bool byName);

// Whether every fact that counts agrees: `field` is, as far as they tell, the one `seen` is.
bool agreesWithSeen(const SeenField& seen, const SeenField& field, bool byName = false);

// Why the step changed, after "changed: " (`it now reaches field 4 "phone" (text), it saw "email"
// (label "E-mail")`); none when it did not. `anotherAgrees`: some field of the page other than
// `reached` agrees with `seen` in every fact, its name included; asked only when `reached` itself
// does not agree.
std::optional<QString> changeReason(const SeenField& seen, const SeenField& reached, bool byName,
                                    bool anotherAgrees);
