#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLatin1StringView>
#include <QMenu>
#include <QTreeWidget>

// The context menu on show, or null.
inline QMenu* openPopup()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The item of `menu` with the object name `name`, or null.
inline QAction* item(QMenu* menu, const char* name)
{
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1StringView(name))
            return action;
    }
    return nullptr;
}

// Opens the step list's context menu on its current row, as a right-click there does; null when
// it did not open.
inline QMenu* stepMenu(QTreeWidget* list)
{
    const QPoint at = list->visualItemRect(list->currentItem()).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    QMenu* menu = openPopup();
    return menu && menu->objectName() == QLatin1StringView("StepListMenu") ? menu : nullptr;
}
