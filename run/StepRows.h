#pragma once

#include <vector>

class Script;
struct ScriptStep;

// The rows of `script` that are steps the host does, in order: the steps a report lists.
std::vector<int> stepRows(const Script& script);
// The step of row `at`, which is one of them.
const ScriptStep& stepAt(const Script& script, int at);
