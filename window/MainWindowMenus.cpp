// The window's side of the menu bar: an accessor per menu item, and the items' handlers.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "window/EditCommands.h"
#include "window/ScriptPlayback.h"
#include "window/ScriptTab.h"
#include "window/UserDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

// Every menu and item of the bar carries its name as its object name.
QAction* MainWindow::menuItem(const char* name) const
{
    return menuBar()->findChild<QAction*>(QLatin1StringView(name));
}

QMenu* MainWindow::EditMenu() const
{
    return menuBar()->findChild<QMenu*>(QStringLiteral("EditMenu"));
}

QMenu* MainWindow::FileMenu() const
{
    return menuBar()->findChild<QMenu*>(QStringLiteral("FileMenu"));
}

QAction* MainWindow::EditSelectAll() const
{
    return menuItem("EditSelectAll");
}
QAction* MainWindow::UntitledMenu0() const
{
    return menuItem("UntitledMenu0");
}
QAction* MainWindow::EditClear() const
{
    return menuItem("EditClear");
}
QAction* MainWindow::EditPaste() const
{
    return menuItem("EditPaste");
}
QAction* MainWindow::EditCopy() const
{
    return menuItem("EditCopy");
}
QAction* MainWindow::EditCut() const
{
    return menuItem("EditCut");
}
QAction* MainWindow::UntitledMenu1() const
{
    return menuItem("UntitledMenu1");
}
QAction* MainWindow::EditUndo() const
{
    return menuItem("EditUndo");
}
QAction* MainWindow::FileQuit() const
{
    return menuItem("FileQuit");
}
QAction* MainWindow::FileOpen() const
{
    return menuItem("FileOpen");
}
QAction* MainWindow::FileOpenScript() const
{
    return menuItem("FileOpenScript");
}
QAction* MainWindow::FileSaveScript() const
{
    return menuItem("FileSaveScript");
}
QAction* MainWindow::FileRecord() const
{
    return menuItem("FileRecord");
}
QAction* MainWindow::FilePlayScript() const
{
    return menuItem("FilePlayScript");
}

// The Edit items act on whichever control has the focus; in the step list, on the script's steps.
void MainWindow::connectEditMenu()
{
    const std::pair<QAction*, EditCommand> items[] = {
        {EditUndo(), EditCommand::Undo},    {EditCut(), EditCommand::Cut},
        {EditCopy(), EditCommand::Copy},    {EditPaste(), EditCommand::Paste},
        {EditClear(), EditCommand::Delete}, {EditSelectAll(), EditCommand::SelectAll},
    };
    for (const auto& [item, command] : items) {
        connect(item, &QAction::triggered, this, [this, command = command] {
            QWidget* focus = QApplication::focusWidget();
            if (focus == StepList() && scriptTab().editSteps(command))
                return;
            runEditCommand(command, focus, m_web);
        });
    }
}

void MainWindow::AddMenuHandlers()
{
    connect(FileOpen(), &QAction::triggered, this, &MainWindow::FileOpen_Action);
    connect(FileOpenScript(), &QAction::triggered, this, &MainWindow::FileOpenScript_Action);
    connect(FileSaveScript(), &QAction::triggered, this, &MainWindow::FileSaveScript_Action);
    connect(FileRecord(), &QAction::triggered, &scriptTab(), &ScriptTab::setRecording);
    connect(FilePlayScript(), &QAction::triggered, &scriptTab().playback(),
            &ScriptPlayback::playOrStop);
}

bool MainWindow::FileOpen_Action()
{
    const QString url = m_dialogs->chooseFileUrl(this);
    if (url.isEmpty())
        return true;
    iURL()->setText(url);
    AddURL(url);
    startLoad(url);
    return true;
}
