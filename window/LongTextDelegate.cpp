/*
 * Lets the base class fill the option, then cuts its text: 5000 characters become 4096 and the
 * ellipsis.
 */
#include "window/LongTextDelegate.h"

void LongTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.size() > ShownCharacters) {
        option->text.truncate(ShownCharacters);
        option->text.append(QChar(0x2026)); // an ellipsis says there is more
    }
}
