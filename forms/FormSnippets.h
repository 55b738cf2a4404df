#pragma once

#include "forms/SnippetRules.h"

// A whole form's script: for each of its fields in order, the one snippet `which` picks
// (`&Snippets::set` or `&Snippets::get`), exactly as the inspector shows it, one per line (LF).
// Fields without that snippet are left out.
QString formSnippets(const myForm& form, const FormList& forms, QString Snippets::*which);
