#include "window/PageContextMenu.h"

#include "engine/WebView.h"
#include "forms/FieldAtPoint.h"
#include "inventory/FrameOffer.h"
#include "window/PageQuestion.h"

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
    connect(&web, &WebView::ContextMenuRequested, this, &PageContextMenu::showEngineMenu);
    connect(&web, &WebView::ProgramMenuRequested, this, &PageContextMenu::showProgramMenu);
}

void PageContextMenu::showEngineMenu(const QPoint& position)
{
    if (!m_web.isVisible())
        return;
    QWebEngineView* view = m_web.view();
    QMenu* menu = view->createStandardContextMenu(); // closing it deletes it
    removeUnsupportedItems(*menu, *m_web.page());
    popUp(menu, position,
          view->lastContextMenuRequest() && view->lastContextMenuRequest()->isContentEditable());
}

// The engine made no request for this click, so only the items that need none are offered.
void PageContextMenu::showProgramMenu(const QPoint& position)
{
    if (!m_web.isVisible())
        return;
    auto* menu = new QMenu(m_web.view());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QWebEnginePage::WebAction history :
         {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload})
        menu->addAction(m_web.page()->action(history));
    popUp(menu, position, false); // what lies in another origin's frame stays unknown
}

void PageContextMenu::popUp(QMenu* menu, const QPoint& position, bool editable)
{
    QPointer<QMenu> shown(menu);
    shown->setObjectName(QStringLiteral("PageContextMenu"));
    if (!askPage(*this, m_web, [&] { addInspectItem(*shown, position, editable); }) || !shown)
        return; // the window closed while the page answered
    shown->popup(m_web.view()->mapToGlobal(position));
}

void PageContextMenu::addInspectItem(QMenu& menu, const QPoint& position, bool editable)
{
    const qreal zoom = std::max(m_web.page()->zoomFactor(), 0.01);
    const quint64 click = ++m_clicks;
    const FieldAtPoint at = fieldAtPoint(m_web, QPointF(position) / zoom, click);

    QString caption = QStringLiteral("Inspect Field");
    bool enabled = true;
    std::function<void()> choose;
    switch (at.kind) {
    case FieldAtPoint::Kind::Nothing:
        return;
    case FieldAtPoint::Kind::Field:
        choose = [this, click] { emit inspectFieldChosen(click); };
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
        choose = [this, at] { emit inspectFrameChosen(at.frameAddress, at.frameField); };
        break;
    }
    if (!menu.isEmpty())
        menu.addSeparator();
    QAction* item = menu.addAction(caption);
    item->setObjectName(QStringLiteral("InspectField"));
    item->setEnabled(enabled);
    if (choose)
        connect(item, &QAction::triggered, this, choose);
    if (at.kind == FieldAtPoint::Kind::Field)
        addUseForStepItem(menu, click);
}

void PageContextMenu::addUseForStepItem(QMenu& menu, quint64 click)
{
    const std::optional<StepChoice> step = selectedStep ? selectedStep() : std::nullopt;
    if (!step)
        return;
    QAction* item = menu.addAction(QStringLiteral("Use for Step %1").arg(step->number));
    item->setObjectName(QStringLiteral("UseForStep"));
    item->setEnabled(step->usable);
    connect(item, &QAction::triggered, this,
            [this, click, row = step->row] { emit useForStepChosen(click, row); });
}
