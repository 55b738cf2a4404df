#pragma once

#include "run/RunReport.h"

#include <QByteArray>

// The run's report as one indented JSON document in UTF-8, for a scheduler or a script to read:
// every field of the report, with null for a page, an error, a fix or a time that is not there.
QByteArray jsonReport(const RunReport& report);
