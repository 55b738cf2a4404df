#pragma once

#include "forms/SnippetRules.h"

// A whole form's script: for its fields in order, the one snippet `which` picks
// (`&Snippets::set` or `&Snippets::get`), exactly as the inspector shows it, one per line (LF).
// Fields without that snippet are left out. A set script fills the form in, then sends it: a
// radio group gives one line (its checked button's, else its first button's), and only the first
// submit button's click is written, last. Takes time in proportion to the form's size.
QString formSnippets(const myForm& form, const FormList& forms, QString Snippets::*which);

// Whether a field of `type` has the snippet `which` picks, and whether any field of `form` has
// one, without working out how they address the form and field.
bool hasSnippet(const QString& type, QString Snippets::*which);
bool hasFormSnippets(const myForm& form, QString Snippets::*which);
