#pragma once

#include "script/ScriptReader.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>

class QFileDevice;
class Script;

// A script file: plain UTF-8 text with LF line ends. At the top, a line "# $email = "ann@…""
// for each variable the user gave a value that is no secret, in the order the script uses them;
// then one snippet per line, each page row as a line "# Page: <address>" and each step the host
// cannot do as its comment line.

// The text of the file for `script` with the values the user gave its variables, by variable.
QString scriptFileText(const Script& script, const QHash<QString, QString>& values);

// Writes the text of the file for the script and the values to `path`, whole or not at all:
// through a temporary file renamed into place, so a failed save leaves any earlier file as it
// was. The reason when it fails.
std::optional<QString> saveScript(const Script& script, const QHash<QString, QString>& values,
                                  const QString& path);
// Writes `bytes` whole to `file`, which is open for writing, and flushes them; the reason when
// it fails ("the disk is full").
std::optional<QString> writeWhole(QFileDevice& file, QByteArrayView bytes);

struct OpenedScript
{
    ReadScript read;
    QString error; // why the file could not be read; empty when it was
};
// Reads the script of a regular file of UTF-8 text; refuses anything else with the reason, before
// reading it when it is no regular file.
OpenedScript openScript(const QString& path);
