#pragma once

class QWidget;
class ScriptDocument;
class UserDialogs;

// File > Save Script... and Open Script...: the user chooses the file, and hears of what went
// wrong, through `dialogs` over `parent`.
namespace ScriptFiles {

void save(QWidget& parent, UserDialogs& dialogs, const ScriptDocument& document);
// The file is read before anything is asked: a file without a script replaces nothing.
void open(QWidget& parent, UserDialogs& dialogs, ScriptDocument& document);

} // namespace ScriptFiles
