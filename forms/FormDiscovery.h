#pragma once

#include "forms/myForm.h"

class ScriptEvaluator;

// Finds every form of the loaded page with its elements and their options. The page is asked
// level by level, each level in one round trip: the form count, then every form's properties,
// then every element's, then every option's. The records are new on every call and all come from
// one document: a discovery that saw the page change documents is asked again once, and when the
// page changes again meanwhile there are no records. The page keeps, in the program's script
// world, a reference to each form and element listed (see ListedElements).
FormList discoverForms(ScriptEvaluator& evaluator);
