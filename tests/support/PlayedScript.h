#pragma once

#include "support/WindowFixture.h"

#include <QString>
#include <QStringList>

class MainWindow;
class QLabel;
class QTreeWidget;
class ScriptTab;

// A call of the host's function `function` (without "WebView.") on a form and a field as a
// script writes them, with a value when one is given, as a line.
QString scriptLine(const char* function, const QString& form, const QString& field,
                   const QString& value = {});
// The Check column of the step list, row by row.
QStringList checkColumn(const QTreeWidget* list);
// The text of every cell of `list`, row by row.
QStringList everyText(const QTreeWidget* list);

// A window whose Script page shows a script, played as the user plays it.
class Played
{
public:
    Played();

    void show(const QString& script);
    // Play's step timeout, as set on the Settings page.
    void setTimeout(int seconds);
    // Types `value` for the variable on row `row` of the value list, as the user does.
    void give(int row, const QString& value);
    void play();
    // Whether play ended in time; the window has then done what it does after play.
    bool ended();
    QString pageText(const QString& script);
    // Every text the program shows about the script: cells and their tooltips, the summary, the
    // window's title.
    QString shown() const;

    WindowFixture fixture;
    MainWindow* window = nullptr;
    ScriptTab* tab = nullptr;
    QTreeWidget* list = nullptr;
    QLabel* status = nullptr;
};
