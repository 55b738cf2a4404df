/*
 * A 50 ms timer looks for the active modal dialog and gives each new one to the first queued
 * answer, which pickFile or press has built.
 */
#include "support/ModalAnswers.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

ModalAnswers::ModalAnswers()
{
    connect(&m_poll, &QTimer::timeout, this, &ModalAnswers::answer);
    m_poll.start(50);
}

void ModalAnswers::answer()
{
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal || modal == m_answered)
        return;
    // Marked before the answer runs, so that a later tick which still finds this dialog open
    // doesn't spend a second answer on it. The guarded pointer turns null when the dialog is
    // deleted.
    m_answered = modal;
    seen.append(modal->objectName());
    if (answers.isEmpty())
        modal->reject();
    else
        answers.takeFirst()(modal);
}

ModalAnswers::Answer pickFile(const QString& path)
{
    return [path](QDialog* modal) {
        // Typed, as the dialog's view fills in the background and may not list the file yet.
        if (auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        modal->done(QDialog::Accepted); // past "replace the file?"
    };
}

ModalAnswers::Answer press(QMessageBox::StandardButton button)
{
    return [button](QDialog* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(button))
            box->button(button)->click();
        else
            modal->reject();
    };
}
