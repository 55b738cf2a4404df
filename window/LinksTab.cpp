/*
 * Lists the links of the loaded page and copies one from a context menu. The rows are replaced
 * only when the page answered. Each request builds a new menu, which is shown only if it received
 * an item, and the chosen action is recognised by the tag in its data, not by its caption.
 */
#include "window/LinksTab.h"

#include "inventory/InventoryRows.h"
#include "inventory/PageInventory.h"
#include "window/ControlMakers.h"
#include "window/PageQuestion.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTreeWidget>

namespace {

const QString kCopyTag = QStringLiteral("Copy");

} // namespace

LinksTab::LinksTab(QWidget* reference, WebView& web)
    : TabPage(reference)
    , m_web(web)
    , m_LinkList(
          place(ControlMakers::list(this, {QStringLiteral("Index"), QStringLiteral("Link")}, {10}),
                "LinkList"))
{
    m_LinkList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_LinkList->setVisible(false);
    m_LinkList->setAccessibleName(QStringLiteral("Links"));
    connect(m_LinkList, &QWidget::customContextMenuRequested, this, &LinksTab::showMenu);
}

QList<QWidget*> LinksTab::switchedControls() const
{
    return {m_LinkList};
}

bool LinksTab::analyse()
{
    const std::optional<QStringList> links =
        askPage(*this, m_web, [this] { return PageInventory::links(m_web); });
    if (!links)
        return false;
    m_LinkList->clear();
    m_LinkList->addTopLevelItems(InventoryRows::linkRows(*links));
    return true;
}

void LinksTab::showMenu(const QPoint& position)
{
    QMenu menu(m_LinkList);
    constructContextualMenu(&menu, position.x(), position.y());
    if (menu.isEmpty())
        return;
    // The position counts from the viewport, not from the list with its header. exec returns null
    // when the menu is closed without a choice.
    if (QAction* chosen = menu.exec(m_LinkList->viewport()->mapToGlobal(position)))
        contextualMenuAction(chosen);
}

bool LinksTab::constructContextualMenu(QMenu* menu, int, int)
{
    // A row can be current without being selected, as after a Ctrl-click that deselects it; the
    // menu then stays empty.
    if (m_LinkList->currentItem() && m_LinkList->currentItem()->isSelected()) {
        QAction* copy = menu->addAction(QStringLiteral("Copy"));
        copy->setData(kCopyTag);
        copy->setEnabled(true);
    }
    return false;
}

bool LinksTab::contextualMenuAction(QAction* item)
{
    if (item->data().toString().compare(kCopyTag, Qt::CaseInsensitive) != 0)
        return false;
    const QList<QTreeWidgetItem*> selected = m_LinkList->selectedItems();
    // Column 1 holds the link, column 0 the index. With nothing selected the clipboard keeps its
    // content.
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected.constFirst()->text(1));
    return true;
}
