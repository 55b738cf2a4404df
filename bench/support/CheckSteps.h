#pragma once

#include "support/BenchSupport.h"

#include <QString>

// The script Check is measured with: `steps` set steps spread over the forms of a page of
// `shape`, by name, by position, list values, and every fiftieth a slipped name, which fails and
// looks for the closest one. Steps only, no page row.
QString checkSteps(const PageShape& shape, int steps);
