#pragma once

#include "run/RunReport.h"

#include <QString>

// The lines quilmar-run prints without --json: for each script (and row of values) its page,
// one line per step as the Check column reads, then the summary. A fix run lists only the steps
// that need a fix: each fix offered with its old and new line and its evidence, and the steps
// without a safe fix.
QString textReport(const RunReport& report);
