#include "window/PageContextMenu.h"

#include "engine/WebView.h"
#include "forms/FieldAtPoint.h"
#include "inventory/FrameOffer.h"

#include <QMenu>
#include <QPointer>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <functional>

namespace {

// Items that would open a second window, save to disk or open tools Quilmar does not have.
constexpr QWebEnginePage::WebAction kUnsupported[] = {
    QWebEnginePage::OpenLinkInNewWindow,
    QWebEnginePage::OpenLinkInNewTab,
    QWebEnginePage::OpenLinkInNewBackgroundTab,
    QWebEnginePage::DownloadLinkToDisk,
    QWebEnginePage::DownloadImageToDisk,
    QWebEnginePage::DownloadMediaToDisk,
    QWebEnginePage::SavePage,
    QWebEnginePage::ViewSource,
    QWebEnginePage::InspectElement,
};

void removeUnsupportedItems(QMenu& menu, QWebEnginePage& page)
{
    for (QWebEnginePage::WebAction unsupported : kUnsupported)
        menu.removeAction(page.action(unsupported));
    // Separators that no longer separate anything go too.
    QAction* previous = nullptr;
    for (QAction* item : menu.actions()) {
        if (item->isSeparator() && (!previous || previous->isSeparator()))
            menu.removeAction(item);
        else
            previous = item;
    }
    if (previous && previous->isSeparator())
        menu.removeAction(previous);
}

} // namespace

PageContextMenu::PageContextMenu(WebView& web)
    : QObject(&web)
    , m_web(web)
{
    connect(&web, &WebView::ContextMenuRequested, this, &PageContextMenu::show);
}

void PageContextMenu::show(const QPoint& position)
{
    if (!m_web.isVisible())
        return;
    QWebEngineView* view = m_web.view();
    QPointer<QMenu> menu(view->createStandardContextMenu()); // closing it deletes it
    menu->setObjectName(QStringLiteral("PageContextMenu"));
    removeUnsupportedItems(*menu, *m_web.page());
    QPointer<PageContextMenu> self(this);
    addInspectItem(*menu, position);
    if (!self || !menu)
        return; // the window closed while the page answered
    menu->popup(view->mapToGlobal(position));
}

void PageContextMenu::addInspectItem(QMenu& menu, const QPoint& position)
{
    const bool editable = m_web.view()->lastContextMenuRequest() &&
                          m_web.view()->lastContextMenuRequest()->isContentEditable();
    const qreal zoom = std::max(m_web.page()->zoomFactor(), 0.01);
    const FieldAtPoint at = fieldAtPoint(m_web, QPointF(position) / zoom);

    QString caption = QStringLiteral("Inspect Field");
    bool enabled = true;
    std::function<void()> choose;
    switch (at.kind) {
    case FieldAtPoint::Kind::Nothing:
        return;
    case FieldAtPoint::Kind::Field:
        choose = [this, at] { emit inspectFieldChosen(at.form, at.element); };
        break;
    case FieldAtPoint::Kind::OutsideForm:
        caption = QStringLiteral("Inspect Field (not in a form)"); // no snippet can address it
        enabled = false;
        break;
    case FieldAtPoint::Kind::UnknownFrame:
        // What lies in a frame of another origin is hidden from us; the engine still tells
        // whether the click was on something editable, such as a text field.
        if (!editable)
            return;
        [[fallthrough]];
    case FieldAtPoint::Kind::InFrame:
        caption = QStringLiteral("Inspect Field in Frame...");
        enabled = isLoadableFrameAddress(at.frameAddress, m_web.page()->url());
        choose = [this, at] { emit inspectFrameChosen(at.frameAddress); };
        break;
    }
    if (!menu.isEmpty())
        menu.addSeparator();
    QAction* item = menu.addAction(caption);
    item->setObjectName(QStringLiteral("InspectField"));
    item->setEnabled(enabled);
    if (choose)
        connect(item, &QAction::triggered, this, choose);
}
