#pragma once

#include <QString>

namespace PageScripts {

// Play's action in the page, for the installer: `act(act)` takes the field the lookup found, as
// long as it is still the one of that name and type, and `perform(field, act)` does the step to
// it (sets, selects, ticks, clicks or reads it), keeps it outlined and brings it into view with
// the page's next frame. Needs Own, TextOf, AnswerOf, Names, IsPassword and answerKey.
QString playActionPiece();

} // namespace PageScripts
