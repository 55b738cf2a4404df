#pragma once

#include <QHash>
#include <QString>

class QWidget;
class ScriptDocument;
class UserDialogs;
class VariableValues;

// File > Save Script... and Open Script...: the user chooses the file, and hears of what went
// wrong, through `dialogs` over `parent`.
namespace ScriptFiles {

// Saves the script with the values the user gave its variables, by variable.
void save(QWidget& parent, UserDialogs& dialogs, const ScriptDocument& document,
          const QHash<QString, QString>& values);
// The file is read before anything is asked: a file without a script replaces nothing. The
// values the file holds replace those given to the same variables.
void open(QWidget& parent, UserDialogs& dialogs, ScriptDocument& document, VariableValues& values);

} // namespace ScriptFiles
