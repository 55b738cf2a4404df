/*
 * Saves the script to a file the user picks, or opens such a file in its place. A cancelled file
 * dialog ends either command silently, and failures end in a notice. Opening tests the lock, the
 * path, the file error, the calls found and the user's consent, in that order, before it touches
 * the document.
 */
#include "window/ScriptFiles.h"

#include "script/ScriptDocument.h"
#include "script/ScriptFile.h"
#include "window/ReadReport.h"
#include "window/UserDialogs.h"
#include "window/VariableValues.h"

using namespace Qt::StringLiterals;

namespace ScriptFiles {

void save(QWidget& parent, UserDialogs& dialogs, const ScriptDocument& document,
          const QHash<QString, QString>& values)
{
    const QString path = dialogs.chooseScriptFile(&parent, UserDialogs::ScriptFileUse::Save);
    if (path.isEmpty())
        return;
    if (const auto reason = saveScript(document.script(), values, path))
        dialogs.showNotice(&parent, u"The script could not be saved: %1"_s.arg(*reason));
}

void open(QWidget& parent, UserDialogs& dialogs, ScriptDocument& document, VariableValues& values)
{
    if (document.isLocked())
        return; // the rows stay as play took them
    const QString path = dialogs.chooseScriptFile(&parent, UserDialogs::ScriptFileUse::Open);
    if (path.isEmpty())
        return;
    OpenedScript opened = openScript(path);
    if (!opened.error.isEmpty()) {
        dialogs.showNotice(&parent, u"The script could not be opened: %1"_s.arg(opened.error));
        return;
    }
    // Made before the rows are moved out below, since readReport looks through them for a call.
    const QString report = readReport(opened.read, u"The file"_s);
    if (holdsCall(opened.read)) {
        // An empty script is replaced without asking. Declining leaves the document and the values
        // as they were.
        if (!document.script().isEmpty() && !dialogs.askReplaceScript(&parent))
            return;
        document.setRows(std::move(opened.read.rows));
        values.give(opened.read.values);
    }
    if (!report.isEmpty())
        dialogs.showNotice(&parent, report);
}

} // namespace ScriptFiles
