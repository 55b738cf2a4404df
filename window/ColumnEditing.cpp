/*
 * Switches off the list's own edit triggers and opens the editor from two places instead, the
 * double-click signal and an event filter that catches F2, both limited to the one column and to
 * items flagged editable.
 */
#include "window/ColumnEditing.h"

#include <QKeyEvent>
#include <QTreeWidget>

ColumnEditing::ColumnEditing(QTreeWidget& list, int column)
    : QObject(&list)
    , m_list(list)
    , m_column(column)
{
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.installEventFilter(this);
    connect(&list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int at) {
        if (at == m_column && item->flags().testFlag(Qt::ItemIsEditable))
            m_list.editItem(item, m_column);
    });
}

bool ColumnEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        QTreeWidgetItem* item = m_list.currentItem();
        // Not while an editor has the focus: it passes on the keys it does not use.
        if (item && item->flags().testFlag(Qt::ItemIsEditable) && m_list.hasFocus()) {
            m_list.editItem(item, m_column);
            // Consumed here, so that the list does not handle the same key press again.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
