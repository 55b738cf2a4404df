#pragma once

#include <QString>

// The discovery floor: one script that walks the page and returns every value discovery reads,
// all at once, with no round trip per level. A function body: it ends in a return.
extern const QString kFloorScript;
