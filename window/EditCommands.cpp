/*
 * Routes one edit command to whichever widget has the focus. The focus widget's class picks the
 * path: Qt's three text editors share one template that calls their own slots, while a widget in
 * the web view goes through page actions or synthetic keys. A focus that is null or of another
 * kind leaves the command without effect.
 */
#include "window/EditCommands.h"

#include "engine/WebView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWebEnginePage>

namespace {

// The editor classes have no common base that declares these slots, so the template relies on
// their equal names. Only Delete differs between them.
template <typename Editor> void edit(Editor* editor, EditCommand command)
{
    switch (command) {
    case EditCommand::Undo:
        editor->undo();
        break;
    case EditCommand::Redo:
        editor->redo();
        break;
    case EditCommand::Cut:
        editor->cut();
        break;
    case EditCommand::Copy:
        editor->copy();
        break;
    case EditCommand::Paste:
        editor->paste();
        break;
    case EditCommand::Delete:
        if (editor->isReadOnly()) // its text cursor would delete all the same
            break;
        // QLineEdit has no textCursor() and the two area editors have no del(), so the branch must
        // be chosen at compile time. textCursor() returns a copy, yet removing text through it
        // still changes the document.
        if constexpr (std::is_same_v<Editor, QLineEdit>)
            editor->del();
        else
            editor->textCursor().removeSelectedText();
        break;
    case EditCommand::SelectAll:
        editor->selectAll();
        break;
    }
}

void editPage(QWidget* focus, WebView* web, EditCommand command)
{
    QWebEnginePage* page = web->page();
    switch (command) {
    case EditCommand::Undo:
    case EditCommand::Redo:
        break;
    case EditCommand::Cut:
        page->triggerAction(QWebEnginePage::Cut);
        break;
    case EditCommand::Copy:
        page->triggerAction(QWebEnginePage::Copy);
        break;
    case EditCommand::Paste:
        page->triggerAction(QWebEnginePage::Paste);
        break;
    case EditCommand::Delete: {
        // The page has no delete action of its own; the Delete key does the same.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        // sendEvent delivers before it returns and takes no ownership, so both events can live on
        // the stack; postEvent would need them on the heap. They go to the focus widget itself,
        // which may be a child of the web view.
        QCoreApplication::sendEvent(focus, &press);
        QCoreApplication::sendEvent(focus, &release);
        break;
    }
    case EditCommand::SelectAll:
        page->triggerAction(QWebEnginePage::SelectAll);
        break;
    }
}

} // namespace

void runEditCommand(EditCommand command, QWidget* focus, WebView* web)
{
    if (!focus)
        return;
    if (auto* field = qobject_cast<QLineEdit*>(focus))
        edit(field, command);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(focus))
        edit(area, command);
    else if (auto* text = qobject_cast<QTextEdit*>(focus))
        edit(text, command);
    else if (web && (focus == web || web->isAncestorOf(focus)))
        editPage(focus, web, command);
}

// Names the same three classes as the casts in runEditCommand, so a new kind of editor belongs in
// both. A null focus gives false, and so does the web view.
bool isTextControl(const QWidget* focus)
{
    return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QPlainTextEdit*>(focus) ||
           qobject_cast<const QTextEdit*>(focus);
}
