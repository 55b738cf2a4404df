/*
 * Filters the events of the view and its direct child widgets, so that a right-click with Shift
 * reaches the callback in view coordinates and goes no further. The constructor covers the
 * children already there, and the filter adds later ones as they arrive. One flag ties a swallowed
 * press to its release.
 */
#include "engine/ShiftRightClick.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>

ShiftRightClick::ShiftRightClick(QWidget& view, std::function<void(QPoint)> requested)
    : QObject(&view)
    , m_view(view)
    , m_requested(std::move(requested))
{
    watch(&view);
    for (QObject* child : view.children())
        watch(child);
}

void ShiftRightClick::watch(QObject* object)
{
    if (object->isWidgetType())
        object->installEventFilter(this);
}

bool ShiftRightClick::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The engine replaces its drawing surface when the page moves to another renderer.
        if (watched == &m_view)
            watch(static_cast<QChildEvent*>(event)->child());
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton || !mouse->modifiers().testFlag(Qt::ShiftModifier))
            return false;
        m_clickHeld = true;
        // A double-click follows a press that has already asked for the menu, so it is swallowed
        // without a second request.
        if (event->type() == QEvent::MouseButtonPress)
            m_requested(
                static_cast<QWidget*>(watched)->mapTo(&m_view, mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Shift is not tested here, since it may be let go before the button; the flag set by the
        // press decides.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton || !m_clickHeld)
            return false;
        m_clickHeld = false;
        return true;
    case QEvent::ContextMenu:
        return static_cast<QContextMenuEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier);
    default:
        return false;
    }
}
