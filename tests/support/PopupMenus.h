#pragma once

#include <QAction>
#include <QApplication>
#include <QLatin1StringView>
#include <QMenu>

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
