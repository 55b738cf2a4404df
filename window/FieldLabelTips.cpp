/*
 * Watches the list's viewport and answers its tooltip events with a label asked of the page at
 * that moment. Rows without both a field and a form fall through to the normal handling.
 */
#include "window/FieldLabelTips.h"

#include "engine/WebView.h"
#include "forms/FieldLabel.h"
#include "forms/FormRows.h"
#include "window/PageQuestion.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>

FieldLabelTips::FieldLabelTips(QTreeWidget& list, WebView& web)
    : QObject(&list)
    , m_list(list)
    , m_web(web)
{
    list.viewport()->installEventFilter(this);
}

bool FieldLabelTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || watched != m_list.viewport())
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    QTreeWidgetItem* row = m_list.itemAt(help->pos());
    const std::shared_ptr<myInput> field = row ? FormRows::fieldTag(row, 0) : nullptr;
    const std::shared_ptr<myForm> form = row ? FormRows::formTag(row, 1) : nullptr;
    if (!field || !form)
        return false;
    const QPoint at = help->globalPos();
    const QRect rowRect = m_list.visualItemRect(row);
    const std::optional<QString> label =
        askPage(*this, m_web, [&] { return fieldLabel(m_web, *form, *field); });
    // No answer from the page still consumes the event and leaves the tooltip as it was. An empty
    // label instead hides one still showing from another row. Passing the row's rectangle makes Qt
    // drop the tip once the mouse leaves that row.
    if (!label)
        return true;
    if (label->isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(at, *label, m_list.viewport(), rowRect);
    return true;
}
