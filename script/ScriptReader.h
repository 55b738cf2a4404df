#pragma once

#include "script/Script.h"

#include <QString>

#include <utility>
#include <vector>

// A call that looked like a step of the script but could not be read as one.
struct ReadProblem
{
    int line = 0; // from 1
    QString reason;
};

struct ReadScript
{
    std::vector<ScriptRow> rows; // the steps of the calls read, and the page rows, in order
    std::vector<int> lines;      // the line (from 1) on which each row starts, one per row
    std::vector<ReadProblem> problems;
    // The lines "# $email = "ann@example.org"": each variable, as spelled, with its value.
    std::vector<std::pair<QString, QString>> values;
};

// Reads the QEV calls of the host functions that set, tick, click and read a form's fields from
// any text: a call may stand anywhere in a line, inside a longer statement of the host's script,
// with any whitespace and comments between its parts. Quoted texts and comments are read as the
// host reads them: a call inside a comment or a quoted text is no call. A line
// "# Page: <address>" becomes a page row, a line "// not set by the host: <field>" a greyed step
// row, a line "# $name = "<value>"" a value, and an evidence line ("#   seen: …") right under
// a step's line what that step saw. Every other text is passed over.
ReadScript readScript(QStringView text);
