#pragma once

#include "inventory/PageInventory.h"

#include <QList>

class QTreeWidgetItem;

// The rows of the Links and Images lists: each starts with the entry's position in the page.
namespace InventoryRows {

// One row per link: position, address.
QList<QTreeWidgetItem*> linkRows(const QStringList& links);

// One row per image: position, address, alternative text, size.
QList<QTreeWidgetItem*> imageRows(const std::vector<PageInventory::Image>& images);

} // namespace InventoryRows
