/*
 * Turns the links and images read from a page into list rows, numbered from 0 in the order given.
 */
#include "inventory/InventoryRows.h"

#include <QTreeWidgetItem>

namespace InventoryRows {

// The items are created without a parent, so the caller owns them until it adds them to a tree.
QList<QTreeWidgetItem*> linkRows(const QStringList& links)
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(links.size());
    for (qsizetype i = 0; i < links.size(); ++i)
        rows.append(new QTreeWidgetItem(QStringList{QString::number(i), links[i]}));
    return rows;
}

QList<QTreeWidgetItem*> imageRows(const std::vector<PageInventory::Image>& images)
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const PageInventory::Image& image = images[i];
        rows.append(new QTreeWidgetItem(
            QStringList{QString::number(i), image.src, image.alt, PageInventory::sizeText(image)}));
    }
    return rows;
}

} // namespace InventoryRows
