#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The program's one menu bar, shared by the application and its window: File (open a local
// file, open or save a script, record, quit) and Edit (the standard editing commands). Every menu
// and item carries its name as its object name.
class MenuBar1 : public QMenuBar
{
    Q_OBJECT
public:
    // Created on the first request, handed out on every later one.
    static MenuBar1* instance();

    QMenu* menu(const QString& name) const;
    QAction* item(const QString& name) const;

private:
    MenuBar1();
    void buildFileMenu();
    void buildEditMenu();
    QMenu* addNamedMenu(const char* name, const QString& caption);
    QAction* addItem(const char* menuName, const char* name, const QString& caption,
                     const char* shortcut);
};
