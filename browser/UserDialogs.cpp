/*
 * Shows load errors in a modal warning box, returning once it is dismissed.
 */
#include "browser/UserDialogs.h"

#include <QMessageBox>

void UserDialogs::showLoadError(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quilmar"), message, QMessageBox::Ok,
                    parent);
    box.exec();
}
