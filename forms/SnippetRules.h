#pragma once

#include "forms/myForm.h"
#include "forms/myInput.h"

#include <QString>

// The two calculation snippets of a field: the call that sets (ticks, clicks) it and the call
// that reads it, each one line. An empty text means the field's type has no such call.
struct Snippets
{
    QString set;
    QString get;
};

// How a snippet addresses a form: its name in quotes when that names exactly one form of
// `forms` (letter case ignored), its position otherwise.
QString formReference(const myForm& form, const FormList& forms);

// How a snippet addresses a field within its form: its name in quotes when that names exactly
// one field of `owner` (letter case ignored), its position otherwise. Radio buttons share their
// name with their group, so they always go by position.
QString fieldReference(const myInput& field, const myForm& owner);

// The snippets for a field of `owner`, chosen by the field's type (letter case ignored).
Snippets snippetsFor(const myInput& field, const myForm& owner, const FormList& forms);
