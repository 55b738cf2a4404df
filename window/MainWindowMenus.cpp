// The window's side of the menu bar: the menus and items by name, and the items' handlers.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "window/EditCommands.h"
#include "window/ScriptFiles.h"
#include "window/ScriptPlayback.h"
#include "window/ScriptTab.h"
#include "window/UserDialogs.h"
#include "window/WebsiteTab.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

QMenu* MainWindow::menu(const char* name) const
{
    return menuBar()->findChild<QMenu*>(QLatin1StringView(name));
}

QAction* MainWindow::menuItem(const char* name) const
{
    return menuBar()->findChild<QAction*>(QLatin1StringView(name));
}

// The Edit items act on whichever control has the focus; in the step list, on the script's steps.
void MainWindow::connectEditMenu()
{
    const std::pair<QAction*, EditCommand> items[] = {
        {EditUndo(), EditCommand::Undo},
        {EditRedo(), EditCommand::Redo},
        {EditCut(), EditCommand::Cut},
        {EditCopy(), EditCommand::Copy},
        {EditPaste(), EditCommand::Paste},
        {EditClear(), EditCommand::Delete},
        {EditSelectAll(), EditCommand::SelectAll},
    };
    for (const auto& [item, command] : items) {
        connect(item, &QAction::triggered, this, [this, command = command] {
            QWidget* focus = QApplication::focusWidget();
            if (stepsAreEdited(command, focus) && page<ScriptTab>().editSteps(command))
                return;
            runEditCommand(command, focus, m_web);
        });
    }
    // Undo and Redo say whether the step list has an edit to take back or again. A text field
    // takes its own keys for them first, so the menu shows them right when it opens.
    connect(EditMenu(), &QMenu::aboutToShow, this, &MainWindow::showUndoState);
    connect(m_Tabs, &QTabWidget::currentChanged, this, &MainWindow::showUndoState);
    connect(&page<ScriptTab>().document(), &ScriptDocument::undoChanged, this,
            &MainWindow::showUndoState);
}

// Undo and Redo take back the script's edits wherever no text of another control is edited on
// the Script page: a click on a button there leaves them the script's.
bool MainWindow::stepsAreEdited(EditCommand command, const QWidget* focus) const
{
    if (focus == page<ScriptTab>().StepList())
        return true;
    return (command == EditCommand::Undo || command == EditCommand::Redo) &&
           m_Tabs->currentIndex() == ScriptPage && !isTextControl(focus);
}

void MainWindow::showUndoState()
{
    const QWidget* focus = QApplication::focusWidget();
    const ScriptDocument& document = page<ScriptTab>().document();
    EditUndo()->setEnabled(!stepsAreEdited(EditCommand::Undo, focus) || document.canUndo());
    EditRedo()->setEnabled(!stepsAreEdited(EditCommand::Redo, focus) || document.canRedo());
}

void MainWindow::AddMenuHandlers()
{
    connect(FileOpen(), &QAction::triggered, this, &MainWindow::FileOpen_Action);
    connect(FileOpenScript(), &QAction::triggered, this, &MainWindow::FileOpenScript_Action);
    connect(FileSaveScript(), &QAction::triggered, this, &MainWindow::FileSaveScript_Action);
    connect(FileRecord(), &QAction::triggered, &page<ScriptTab>(), &ScriptTab::setRecording);
    connect(FilePlayScript(), &QAction::triggered, &page<ScriptTab>().playback(),
            &ScriptPlayback::playOrStop);
}

bool MainWindow::FileOpen_Action()
{
    const QString url = m_dialogs->chooseFileUrl(this);
    if (url.isEmpty())
        return true;
    page<WebsiteTab>().iURL()->setText(url);
    AddURL(url);
    startLoad(url);
    return true;
}

void MainWindow::FileSaveScript_Action()
{
    ScriptTab& tab = page<ScriptTab>();
    ScriptFiles::save(*this, *m_dialogs, tab.document(), tab.variableValues());
}

void MainWindow::FileOpenScript_Action()
{
    ScriptTab& tab = page<ScriptTab>();
    ScriptFiles::open(*this, *m_dialogs, tab.document(), tab.values());
}
