/*
 * Shows the main window's messages and questions, each in a dialog that lives on the stack and
 * runs in exec(), which returns once it is closed. Closing a question without choosing gives the
 * answer that changes nothing: Cancel, Wait, No or an empty string. The question about a page that
 * does not answer can also be closed by the program, through the pointer that askWaitForPage and
 * withdrawWaitForPage share.
 */
#include "window/UserDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

void UserDialogs::showLoadError(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quilmar"), message, QMessageBox::Ok,
                    parent);
    box.exec();
}

void UserDialogs::showNotice(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quilmar"), message, QMessageBox::Ok,
                    parent);
    box.exec();
}

UserDialogs::FrameChoice UserDialogs::askLoadFrame(QWidget* parent, const QString& question,
                                                   const QString& url)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Quilmar"));
    QPushButton* show = box.addButton(QStringLiteral("Show"), QMessageBox::AcceptRole);
    box.setDefaultButton(show);
    box.addButton(QMessageBox::Cancel);
    QPushButton* copy = box.addButton(QStringLiteral("Copy URL"), QMessageBox::ActionRole);
    box.setText(question);
    box.setInformativeText(url);
    box.exec();
    // The answer is read from the button and not from exec(), whose result does not name a button
    // added with a caption of its own. Escape matches neither test and so ends as Cancel.
    if (box.clickedButton() == show)
        return FrameChoice::Show;
    if (box.clickedButton() == copy)
        return FrameChoice::CopyUrl;
    return FrameChoice::Cancel;
}

UserDialogs::PageChoice UserDialogs::askWaitForPage(QWidget* parent)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("NotAnsweringQuestion"));
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Quilmar"));
    box.setText(QStringLiteral("The page is not answering."));
    box.setInformativeText(QStringLiteral("It may be busy. You can wait for it, or stop it; "
                                          "whatever was typed into the page is then lost."));
    QPushButton* wait = box.addButton(QStringLiteral("Wait"), QMessageBox::AcceptRole);
    QPushButton* stop = box.addButton(QStringLiteral("Stop Page"), QMessageBox::DestructiveRole);
    box.setDefaultButton(wait);
    // Neither button has a reject or no role, so without this line Escape and the window's close
    // button would do nothing.
    box.setEscapeButton(wait);
    // exec() runs an event loop, so withdrawWaitForPage can be called while the question is open.
    // The QPointer turns null by itself when the box is destroyed on return.
    m_waitQuestion = &box;
    box.exec();
    // Only a click on Stop stops the page. A withdrawn question closes without that click and so
    // counts as Wait.
    return box.clickedButton() == stop ? PageChoice::Stop : PageChoice::Wait;
}

void UserDialogs::withdrawWaitForPage()
{
    // Null while no question is open, and the call then does nothing.
    if (m_waitQuestion)
        m_waitQuestion->reject();
}

QString UserDialogs::chooseFileUrl(QWidget* parent)
{
    const QUrl file = QFileDialog::getOpenFileUrl(parent, QStringLiteral("Open File"));
    return file.isEmpty() ? QString() : file.toString();
}

QString UserDialogs::chooseScriptFile(QWidget* parent, ScriptFileUse use)
{
    const bool save = use == ScriptFileUse::Save;
    QFileDialog dialog(parent,
                       save ? QStringLiteral("Save Script") : QStringLiteral("Open Script"));
    dialog.setObjectName(QStringLiteral("ScriptFileDialog"));
    // The program's own dialog: a desktop's dialog keeps a list of recent files of its own.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening must name one that does. Both modes
    // choose a single file, hence the first entry below.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Scripts (*.txt)"));
    // Added to a name typed without a suffix: "login" is returned as "login.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool UserDialogs::askReplaceScript(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quilmar"),
                    QStringLiteral("Replace the steps in the list with the script from the file?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("ReplaceScriptQuestion"));
    // Enter keeps the steps, as Escape does; replacing them takes a deliberate Yes.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
