#pragma once

#include "script/ScriptReader.h"

#include <QString>

// Whether a text read holds a call to take: page rows alone are not a script.
bool holdsCall(const ReadScript& read);

// What the user is told about a script read from `source` ("The clipboard", "The file"): that
// it holds no call, and each call that could not be read, one line each ("line 3: <reason>").
// Empty when every call was read.
QString readReport(const ReadScript& read, const QString& source);
