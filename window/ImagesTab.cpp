/*
 * Asks the loaded page for its images through askPage and, once an answer is there, replaces the
 * rows of the list with it.
 */
#include "window/ImagesTab.h"

#include "inventory/InventoryRows.h"
#include "inventory/PageInventory.h"
#include "window/ControlMakers.h"
#include "window/PageQuestion.h"

#include <QTreeWidget>

ImagesTab::ImagesTab(QWidget* reference, WebView& web)
    : TabPage(reference)
    , m_web(web)
    , m_ImageList(place(ControlMakers::list(this,
                                            {QStringLiteral("Index"), QStringLiteral("Link"),
                                             QStringLiteral("Alt"), QStringLiteral("Size")},
                                            {10}),
                        "ImageList"))
{
    m_ImageList->setVisible(false);
    m_ImageList->setAccessibleName(QStringLiteral("Images"));
}

QList<QWidget*> ImagesTab::switchedControls() const
{
    return {m_ImageList};
}

bool ImagesTab::analyse()
{
    const std::optional<std::vector<PageInventory::Image>> images =
        askPage(*this, m_web, [this] { return PageInventory::images(m_web); });
    // Without an answer the rows of the last analysis stay and false is returned. A page without
    // images does answer: its empty vector passes this test and leaves the list empty.
    if (!images)
        return false;
    m_ImageList->clear();
    m_ImageList->addTopLevelItems(InventoryRows::imageRows(*images));
    return true;
}
