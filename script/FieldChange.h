#pragma once

#include "script/StepEvidence.h"

#include <QString>

#include <optional>

// The rule that tells a changed field, for Check and Play alike. A step that still reaches a
// field, but not the one it saw, has changed: the field reached is of another type, or it
// disagrees with what the step saw (name, id, label, a radio button's or checkbox's value) while
// another field of the page agrees with all of it.

// Whether `field` agrees with every fact `seen` holds of those four (names compared by
// `foldedName`; facts `seen` lacks do not count).
bool agreesWithSeen(const SeenField& seen, const SeenField& field);

// Why the step changed, after "changed: " (`it now reaches field 4 "phone" (text), it saw "email"
// (label "E-mail")`); none when it did not. `anotherAgrees`: some field of the page other than
// `reached` agrees with `seen`; asked only when `reached` itself does not.
std::optional<QString> changeReason(const SeenField& seen, const SeenField& reached,
                                    bool anotherAgrees);
