/*
 * Places the added controls from their designed rectangles: a resize of the container runs
 * apply(), which sends the entries through anchored() and shifts the results into container
 * coordinates. Adding a control does not move it; that waits for the next resize or a direct call
 * of apply().
 */
#include "window/AnchorLayout.h"

#include <QEvent>

AnchorLayout::AnchorLayout(QWidget* container, QWidget* reference, QSize designedSize)
    : QObject(container)
    , m_container(container)
    , m_reference(reference)
    , m_designedSize(designedSize)
{
    container->installEventFilter(this);
}

void AnchorLayout::add(QWidget* control, const QRect& designed, Anchors anchors)
{
    m_entries.append({control, designed, anchors});
}

QRect AnchorLayout::anchored(const QRect& designed, Anchors anchors, QSize designedSize,
                             QSize current)
{
    const int dx = current.width() - designedSize.width();
    const int dy = current.height() - designedSize.height();
    QRect rect = designed;
    // With a designed width of 100 and a current one of 130, dx is 30: a control at x 10, 50 wide,
    // becomes 80 wide when anchored left and right, but moves to x 40 when anchored right only.
    if (anchors.testFlag(Right)) {
        if (anchors.testFlag(Left))
            rect.setWidth(designed.width() + dx);
        else
            rect.moveLeft(designed.left() + dx);
    }
    if (anchors.testFlag(Bottom)) {
        if (anchors.testFlag(Top))
            rect.setHeight(designed.height() + dy);
        else
            rect.moveTop(designed.top() + dy);
    }
    // A window made very small squeezes stretching controls to nothing, never below.
    rect.setWidth(std::max(0, rect.width()));
    rect.setHeight(std::max(0, rect.height()));
    return rect;
}

void AnchorLayout::apply()
{
    const QPoint origin =
        m_container == m_reference ? QPoint() : m_container->mapTo(m_reference, QPoint());
    const QSize current = m_reference->size();
    for (const Entry& entry : std::as_const(m_entries)) {
        // The QPointer turns null when its control is destroyed, so the entry is skipped.
        if (entry.control)
            entry.control->setGeometry(
                anchored(entry.designed, entry.anchors, m_designedSize, current)
                    .translated(-origin));
    }
}

bool AnchorLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}
