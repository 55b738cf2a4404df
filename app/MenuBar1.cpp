/*
 * Builds the File and Edit menus and finds menus and entries by object name. The constructor runs
 * both builders; each adds its menu first, then attaches entries to it through a name lookup, so
 * that order matters. Quit is the only entry connected to an action here. The application object
 * must exist before the first request, because Quit connects to it.
 */
#include "app/MenuBar1.h"

#include <QApplication>
#include <QKeySequence>
#include <QPointer>

MenuBar1* MenuBar1::instance()
{
    // Clears itself when the bar is deleted, so a later call builds a new bar instead of returning
    // a dangling pointer.
    static QPointer<MenuBar1> bar;
    if (!bar)
        bar = new MenuBar1; // owned by the window that shows it, or released at exit
    return bar;
}

MenuBar1::MenuBar1()
{
    setObjectName(QStringLiteral("MenuBar1"));
    buildFileMenu();
    buildEditMenu();
}

void MenuBar1::buildFileMenu()
{
    addNamedMenu("FileMenu", QStringLiteral("File"));
    addItem("FileMenu", "FileOpen", QStringLiteral("Open File..."), "Ctrl+O");
    addItem("FileMenu", "FileOpenScript", QStringLiteral("Open Script..."), nullptr);
    addItem("FileMenu", "FileSaveScript", QStringLiteral("Save Script..."), "Ctrl+S");
    addItem("FileMenu", "FileRecord", QStringLiteral("Record"), "Ctrl+R")->setCheckable(true);
    addItem("FileMenu", "FilePlayScript", QStringLiteral("Play Script"), "Ctrl+Shift+P");
    QAction* quit = addItem("FileMenu", "FileQuit", QStringLiteral("Beenden"), "Ctrl+Q");
    quit->setMenuRole(QAction::QuitRole);
    // Queued, so the quit runs from the event loop after the menu's own trigger handling has
    // returned.
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MenuBar1::buildEditMenu()
{
    addNamedMenu("EditMenu", QStringLiteral("Edit"));
    addItem("EditMenu", "EditUndo", QStringLiteral("Undo"), "Ctrl+Z");
    // Ctrl+Shift+Z everywhere, and the platform's own keys (Ctrl+Y on Windows) besides.
    QList<QKeySequence> redoKeys{QKeySequence(QStringLiteral("Ctrl+Shift+Z"))};
    // Where the platform's list already holds Ctrl+Shift+Z, it is skipped and stays first, the key
    // the menu shows.
    for (const QKeySequence& standard : QKeySequence::keyBindings(QKeySequence::Redo)) {
        if (!redoKeys.contains(standard))
            redoKeys << standard;
    }
    addItem("EditMenu", "EditRedo", QStringLiteral("Redo"), nullptr)->setShortcuts(redoKeys);
    addItem("EditMenu", "UntitledMenu1", QStringLiteral("-"), nullptr);
    addItem("EditMenu", "EditCut", QStringLiteral("Cut"), "Ctrl+X");
    addItem("EditMenu", "EditCopy", QStringLiteral("Copy"), "Ctrl+C");
    addItem("EditMenu", "EditPaste", QStringLiteral("Paste"), "Ctrl+V");
    addItem("EditMenu", "EditClear", QStringLiteral("Delete"), "");
    addItem("EditMenu", "UntitledMenu0", QStringLiteral("-"), nullptr);
    addItem("EditMenu", "EditSelectAll", QStringLiteral("Select all"), "Ctrl+A");
}

QMenu* MenuBar1::addNamedMenu(const char* name, const QString& caption)
{
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(QLatin1StringView(name));
    // The menu's action takes the same name, so item() can return it too.
    menu->menuAction()->setObjectName(QLatin1StringView(name));
    addMenu(menu);
    return menu;
}

// A caption of "-" makes a separator. A null shortcut leaves the platform's default (none); the
// shortcut texts use Ctrl, which stands for the command key on macOS.
QAction* MenuBar1::addItem(const char* menuName, const char* name, const QString& caption,
                           const char* shortcut)
{
    // The menu must already be added under this name, as the result is used without a null check.
    QMenu* owner = menu(QLatin1StringView(menuName));
    QAction* action =
        caption == QLatin1StringView("-") ? owner->addSeparator() : owner->addAction(caption);
    action->setObjectName(QLatin1StringView(name));
    action->setEnabled(true);
    action->setVisible(true);
    if (shortcut)
        action->setShortcut(QKeySequence(QLatin1StringView(shortcut)));
    return action;
}

QMenu* MenuBar1::menu(const QString& name) const
{
    return findChild<QMenu*>(name, Qt::FindDirectChildrenOnly);
}

// Checks each menu's own action before its entries and returns the first match: "EditMenu" gives
// the menu's action, "EditCopy" an entry inside it. An unknown name gives null.
QAction* MenuBar1::item(const QString& name) const
{
    for (const QMenu* owner : findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        if (owner->menuAction()->objectName() == name)
            return owner->menuAction();
        for (QAction* action : owner->actions()) {
            if (action->objectName() == name)
                return action;
        }
    }
    return nullptr;
}
