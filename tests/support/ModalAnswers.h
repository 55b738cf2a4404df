#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QDialog;

// Answers the modal dialogs as they open, in turn, as a user would, and notes each one's object
// name; one it has no answer left for is cancelled. It looks every 50 ms, which a dialog's own
// event loop lets it do.
class ModalAnswers : public QObject
{
public:
    using Answer = std::function<void(QDialog*)>;

    QList<Answer> answers;
    QStringList seen;

    ModalAnswers();

private:
    void answer();

    QPointer<QDialog> m_answered;
    QTimer m_poll;
};

// Types `path` into a file dialog and accepts it.
ModalAnswers::Answer pickFile(const QString& path);
// Presses `button` of a message box; cancels a dialog that has no such button.
ModalAnswers::Answer press(QMessageBox::StandardButton button);
