/*
 * Turns a run's report into plain text, script by script and row by row. A script with an error
 * and no rows takes one line. Otherwise a row gets a heading, then its steps and summary or, in a
 * fix run, its fixes, and last its dismissed dialogs and its error.
 */
#include "run/TextReport.h"

using namespace Qt::StringLiterals;

namespace {

bool needsFix(const StepOutcome& step)
{
    // A step that carries a fix is listed even when its verdict alone would not fail the run.
    return step.fix || failsRun(step.verdict, true);
}

void addFixes(const RowReport& row, QString& text)
{
    int offered = 0;
    int without = 0;
    for (const StepOutcome& step : row.steps) {
        if (!needsFix(step))
            continue;
        // The line number goes in first: `arg` fills the lowest marker left, so a "%1" inside the
        // cell stays as it is.
        text += u"  line %1: %2\n"_s.arg(step.line).arg(step.cell);
        if (step.fix) {
            ++offered;
            text += u"    old: "_s + step.text + u"\n    new: "_s + step.fix->text +
                    u"\n    evidence: "_s + step.fix->evidence + u'\n';
        } else {
            ++without;
        }
    }
    text += u"  %1 %2 offered, %3 %4 without a safe fix\n"_s.arg(offered)
                .arg(offered == 1 ? u"fix"_s : u"fixes"_s)
                .arg(without)
                .arg(without == 1 ? u"step"_s : u"steps"_s);
}

} // namespace

QString textReport(const RunReport& report)
{
    const bool fixing = report.command == u"fix"_s;
    QString text;
    for (const ScriptReport& script : report.scripts) {
        if (!script.error.isEmpty() && script.rows.empty()) {
            text += script.script + u": "_s + script.error + u'\n';
            continue;
        }
        for (const RowReport& row : script.rows) {
            text += script.script;
            if (row.row > 0)
                text += u", row %1"_s.arg(row.row);
            text += u" \u2014 "_s + script.page + u'\n';
            // Even in a fix run, a row that has an error lists all its steps instead of its fixes.
            if (fixing && row.error.isEmpty()) {
                addFixes(row, text);
            } else {
                for (const StepOutcome& step : row.steps)
                    text += u"  line %1: %2\n"_s.arg(step.line).arg(step.cell);
                if (!row.summary.isEmpty())
                    text += u"  "_s + row.summary + u'\n';
            }
            for (const QString& dialog : row.dialogs)
                text += u"  dismissed the page's "_s + dialog + u'\n';
            if (!row.error.isEmpty())
                text += u"  error: "_s + row.error + u'\n';
        }
    }
    return text;
}
