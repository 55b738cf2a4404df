#pragma once

#include "script/ScriptReader.h"

#include <QString>

#include <optional>

class Script;

// A script file: plain UTF-8 text with LF line ends, one snippet per line and each page row as
// a line "# Page: <address>".

// Writes the script to `path` whole or not at all: through a temporary file renamed into place,
// so a failed save leaves any earlier file as it was. The reason when it fails.
std::optional<QString> saveScript(const Script& script, const QString& path);

struct OpenedScript
{
    ReadScript read;
    QString error; // why the file could not be read; empty when it was
};
OpenedScript openScript(const QString& path);
