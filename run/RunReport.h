#pragma once

#include "script/StepResult.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a run of quilmar-run found, as its reports give it: the text lines, the JSON document and
// the JUnit file are all written from this. No text in it holds a value handed in for a variable.

// A fix Check offers for a step: its line as the snippet writer writes it, and why that field is
// the one meant.
struct ReportedFix
{
    QString text;
    QString evidence;
};

struct StepOutcome
{
    int line = 0; // the script file's line on which the step's call starts, from 1
    QString text; // the step's line, as the snippet writer writes it
    Verdict verdict = Verdict::NotChecked;
    QString reason; // the rest of the status cell, as reasonText gives it; may be empty
    std::optional<ReportedFix> fix;
    std::optional<qint64> ms; // how long the step played; none for a check
    QString cell;             // the status whole, as the Script page shows it
};

// One pass over a script: a check, or one play with one row of values.
struct RowReport
{
    int row = 0; // the row of the values table, from 1; 0 for a script played without one
    std::vector<StepOutcome> steps;
    QString summary; // the line under the step list
    // Why the row ended without its steps being done, when it did: the page could not be loaded,
    // stopped answering, a cell of its values could not be used.
    QString error;
    QStringList dialogs; // the page's dialogs, dismissed: "alert "Saved"", in order
    qint64 ms = 0;       // the whole row, loading the page included
};

struct ScriptReport
{
    QString script; // the path as given
    QString page;   // the address loaded for it
    QString error;  // why it was not run at all (it cannot be read); empty when it was
    std::vector<RowReport> rows;
};

struct RunReport
{
    QString command; // "check", "play" or "fix"
    QString page;    // the --page given; empty when none was
    std::vector<ScriptReport> scripts;
};

// The verdict of a step a check or a play did not reach, and whether a step has it.
Verdict unreachedVerdict(bool playing);
bool wasNotReached(const StepOutcome& step);
