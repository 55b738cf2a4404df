#pragma once

#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

// The modal questions and messages of the main window, behind one seam so that tests can answer
// them without a real dialog.
// The two reasons to offer a frame: a page without forms of its own, and a field chosen inside
// a frame.
inline constexpr QStringView NoFormsFrameQuestion =
    u"This website contains no forms, but it has a subframe. Do you want to load this frame "
    u"instead?";
inline constexpr QStringView FieldInFrameQuestion =
    u"This field is inside a frame. Load the frame's page to inspect it?";

class UserDialogs
{
public:
    enum class FrameChoice
    {
        Show,
        CopyUrl,
        Cancel
    };

    enum class PageChoice
    {
        Wait,
        Stop
    };

    enum class ScriptFileUse
    {
        Save,
        Open
    };

    virtual ~UserDialogs() = default;

    // A page failed to load: show the message alone.
    virtual void showLoadError(QWidget* parent, const QString& message);
    // A frame at `url` is worth loading on its own, for the reason `question` asks about: load
    // it, copy its address, or neither?
    virtual FrameChoice askLoadFrame(QWidget* parent, const QString& question, const QString& url);
    // The page does not answer: wait longer for it, or stop it?
    virtual PageChoice askWaitForPage(QWidget* parent);
    // The page answered again or is gone: the question above, if open, closes as with Wait.
    virtual void withdrawWaitForPage();
    // A short notice about what the user just asked for.
    virtual void showNotice(QWidget* parent, const QString& message);
    // A file of any type to open, as a file URL; empty when the user cancelled.
    virtual QString chooseFileUrl(QWidget* parent);
    // A script file to save to or to open, as a path; empty when the user cancelled.
    virtual QString chooseScriptFile(QWidget* parent, ScriptFileUse use);
    // The step list is not empty: replace its steps with the script opened?
    virtual bool askReplaceScript(QWidget* parent);

private:
    QPointer<QMessageBox> m_waitQuestion; // the question about the page, while it is open
};
