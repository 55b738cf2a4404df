#pragma once

#include "run/RunReport.h"

#include <QByteArray>

// The run's report as a JUnit XML file in UTF-8, the layout CI servers read: one testsuite per
// script and row of values ("<script> (row N)" when the script was played with a table), one
// testcase per step, named "line N: <step>" in the class of the script's path. A step that fails
// the run (failsRun, under `strict`) carries a failure, one not checked or not played is skipped.
// A row that ended on an error gets one more testcase, named "page", with that error; a script
// that was not run gets a testsuite of its own whose one testcase, named "script", holds why.
// The row's dialogs go to its testsuite's system-out, one a line; the address loaded for the
// script is each of its testsuites' one property, "page".
QByteArray junitReport(const RunReport& report, bool strict);
