// The window's side of the script files: File > Save Script... and Open Script...
#include "window/MainWindow.h"

#include "script/ScriptFile.h"
#include "window/ReadReport.h"
#include "window/ScriptPlayback.h"
#include "window/ScriptTab.h"
#include "window/UserDialogs.h"

using namespace Qt::StringLiterals;

void MainWindow::FileSaveScript_Action()
{
    const QString path = m_dialogs->chooseScriptFile(this, UserDialogs::ScriptFileUse::Save);
    if (path.isEmpty())
        return;
    if (const auto reason = saveScript(scriptTab().script(), path))
        m_dialogs->showNotice(this, u"The script could not be saved: %1"_s.arg(*reason));
}

// The file is read before anything is asked: a file without a script replaces nothing.
void MainWindow::FileOpenScript_Action()
{
    if (scriptTab().playback().isPlaying())
        return; // the rows stay as play took them
    const QString path = m_dialogs->chooseScriptFile(this, UserDialogs::ScriptFileUse::Open);
    if (path.isEmpty())
        return;
    OpenedScript opened = openScript(path);
    if (!opened.error.isEmpty()) {
        m_dialogs->showNotice(this, u"The script could not be opened: %1"_s.arg(opened.error));
        return;
    }
    const QString report = readReport(opened.read, u"The file"_s);
    if (holdsCall(opened.read)) {
        if (!scriptTab().script().isEmpty() && !m_dialogs->askReplaceScript(this))
            return;
        scriptTab().setScriptRows(std::move(opened.read.rows));
    }
    if (!report.isEmpty())
        m_dialogs->showNotice(this, report);
}
