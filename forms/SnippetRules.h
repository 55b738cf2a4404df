#pragma once

#include "forms/HostFunctions.h"
#include "forms/myForm.h"
#include "forms/myInput.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The two calculation snippets of a field: the call that sets (ticks, clicks) it and the call
// that reads it, each one line. An empty text means the field's type has no such call.
struct Snippets
{
    QString set;
    QString get;
};

// How a snippet addresses a form: its name in quotes when that names exactly one form of
// `forms` (names compared by `foldedName`), its position otherwise.
QString formReference(const myForm& form, const FormList& forms);

// How a snippet addresses a field within its form: its name in quotes when that names exactly
// one field of `owner` (names compared by `foldedName`), its position otherwise. Radio buttons
// share their name with their group, so they always go by position.
QString fieldReference(const myInput& field, const myForm& owner);

// The snippets for a field of `owner`, chosen by the field's type (letter case ignored).
Snippets snippetsFor(const myInput& field, const myForm& owner, const FormList& forms);
// The same for a field of `type` whose form and field references are already known.
Snippets snippetsFor(const QString& type, const QString& formRef, const QString& fieldRef);

// The same rules from the bare facts, for a field seen elsewhere than in a discovery: its name,
// position and type, and how many forms of the page (fields of its form) carry its name.
QString formReference(const QString& name, std::int32_t index, qsizetype formsWithName);
QString fieldReference(const QString& name, const QString& type, std::int32_t index,
                       qsizetype fieldsWithName);
// Whether those rules address the form or field by its name rather than by its position.
bool formGoesByName(const QString& name, qsizetype formsWithName);
bool fieldGoesByName(const QString& name, const QString& type, qsizetype fieldsWithName);
// How many of `names` equal `name` by `foldedName`.
qsizetype holdersOfName(const QString& name, const QStringList& names);

// What two names must share to count as one: each character case-folded on its own, as Qt does
// when it compares text with letter case ignored. "User" and "uSER" are one name, and so are "µ"
// (micro sign) and "μ" (mu), but "ß" and "ss" stay two, as one character never folds to two.
// Equal folded names are equal keys, so a whole form's names can be counted in one pass.
QString foldedName(const QString& name);

// Why a field has no snippet, for the places that show one missing.
inline constexpr QStringView NoSnippetReason =
    u"No snippet: the host's functions set text, password and hidden fields, text areas, lists, "
    u"checkboxes, radio buttons and submit buttons";

// A snippet: the call of `function` on the form and field with these references (as quoted
// names or positions) and, for a function that takes one, `argument` as its last argument.
// Every snippet the program writes is made here.
QString hostCall(HostFunction function, const QString& formRef, const QString& fieldRef,
                 const QString& argument = {});
// `text` as a quoted text of the host's scripts, the way names are quoted; none when it holds a
// character that a one-line snippet cannot carry (a line break, another control character).
std::optional<QString> quotedHostText(const QString& text);
