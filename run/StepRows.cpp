/*
 * Finds which rows of a script hold a step, in order, and gets the step at such a row.
 */
#include "run/StepRows.h"

#include "script/Script.h"

std::vector<int> stepRows(const Script& script)
{
    std::vector<int> rows;
    for (int at = 0; at < int(script.rows().size()); ++at) {
        const auto* row = std::get_if<StepRow>(&script.rows()[std::size_t(at)]);
        if (row && row->step)
            rows.push_back(at);
    }
    return rows;
}

// `at` must be one that stepRows gave: std::get throws for another kind of row, and a StepRow may
// have no step.
const ScriptStep& stepAt(const Script& script, int at)
{
    return *std::get<StepRow>(script.rows()[std::size_t(at)]).step;
}
