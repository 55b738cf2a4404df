#pragma once

class QWidget;
class WebView;

enum class EditCommand
{
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll
};

// Carries out an Edit menu command on the control that has the focus: text fields and the source
// area edit as usual, the web view through the page's own actions (the page has no undo).
void runEditCommand(EditCommand command, QWidget* focus, WebView* web);

// Whether `focus` is a control whose text the Edit commands edit.
bool isTextControl(const QWidget* focus);
