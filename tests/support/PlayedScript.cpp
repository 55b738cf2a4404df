/*
 * Drives the window's Script page by its widgets and reads back what it shows. A test calls show,
 * then setTimeout or give if needed, then play, which only starts the run, and ended, which waits
 * for it to finish. The pointers taken in the constructor belong to the fixture's window and are
 * valid only as long as it is.
 */
#include "support/PlayedScript.h"

#include "engine/WebView.h"
#include "script/ScriptReader.h"
#include "support/Waits.h"
#include "window/MainWindow.h"
#include "window/ScriptPlayback.h"
#include "window/ScriptTab.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPlayMs = 20000;

} // namespace

// Form and field go in as written, so a name must bring its own quotes: "ClickInput" with "signup"
// in quotes and 0 gives QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; 0 ) and a line break.
// An empty value leaves out the last argument, while an empty text as value has to be passed as
// two quotes.
QString scriptLine(const char* function, const QString& form, const QString& field,
                   const QString& value)
{
    QString call = u"QEV( \"WebView.%1\" ; $WebViewerRef; %2; %3"_s.arg(QLatin1StringView(function),
                                                                        form, field);
    if (!value.isEmpty())
        call += u"; "_s + value;
    return call + u" )\n"_s;
}

QStringList checkColumn(const QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(4));
    return texts;
}

QStringList everyText(const QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        for (int column = 0; column < list->columnCount(); ++column)
            texts.append(list->topLevelItem(i)->text(column));
    }
    return texts;
}

Played::Played()
{
    window = &fixture.window();
    tab = &window->page<ScriptTab>();
    list = window->page<ScriptTab>().StepList();
    status = tab->ScriptStatus();
}

void Played::show(const QString& script)
{
    tab->document().setRows(readScript(script).rows);
}

void Played::setTimeout(int seconds)
{
    // The spin box holds a value to its own range, so a number outside it is not taken as given.
    window->findChild<QSpinBox*>(u"StepTimeout"_s)->setValue(seconds);
}

void Played::give(int row, const QString& value)
{
    QTreeWidget* values = tab->ValueList();
    // Opens the cell's editor in place, which makes the line edit a child of the list for the
    // lookup that follows.
    values->editItem(values->topLevelItem(row), 1);
    auto* typed = values->findChild<QLineEdit*>();
    // On failure this returns from give alone, so the calling test runs on with the failure
    // recorded.
    QVERIFY(typed);
    QTest::keyClicks(typed, value);
    QTest::keyClick(typed, Qt::Key_Return);
    WAIT_VERIFY(!values->findChild<QLineEdit*>()); // the editor is gone before the next
}

void Played::play()
{
    fixture.showPage(MainWindow::ScriptPage);
    QTest::mouseClick(tab->PlayButton(), Qt::LeftButton);
}

bool Played::ended()
{
    // False means that play was still running after kPlayMs, and the queued work is then not
    // delivered.
    if (!Waits::waitUntil([this] { return !tab->playback().isPlaying(); }, kPlayMs))
        return false;
    // What the window does once play ended (the fix offered for a failed step) comes queued
    // behind it.
    QCoreApplication::sendPostedEvents();
    return true;
}

QString Played::pageText(const QString& script)
{
    return window->web()->EvaluateJavaScriptQEV(script);
}

// Joins the cells and tooltips of the step list and the value list with the summary and title, one
// per line, so that a single search covers them all.
QString Played::shown() const
{
    QStringList texts;
    const std::initializer_list<const QTreeWidget*> lists{list, tab->ValueList()};
    for (const QTreeWidget* shownList : lists) {
        texts += everyText(shownList);
        for (int i = 0; i < shownList->topLevelItemCount(); ++i) {
            for (int column = 0; column < shownList->columnCount(); ++column)
                texts.append(shownList->topLevelItem(i)->toolTip(column));
        }
    }
    texts << status->text() << status->toolTip() << window->windowTitle();
    return texts.join(u'\n');
}
