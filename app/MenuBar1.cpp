#include "app/MenuBar1.h"

#include <QPointer>

MenuBar1* MenuBar1::instance()
{
    static QPointer<MenuBar1> bar;
    if (!bar)
        bar = new MenuBar1; // owned by the window that shows it, or released at exit
    return bar;
}

MenuBar1::MenuBar1()
{
    setObjectName(QStringLiteral("MenuBar1"));
}
