#pragma once

#include <QMenuBar>

// The program's one menu bar, shared by the application and its window.
class MenuBar1 : public QMenuBar
{
    Q_OBJECT
public:
    // Created on the first request, handed out on every later one.
    static MenuBar1* instance();

private:
    MenuBar1();
};
