#include "engine/HeldEvents.h"

#include <QPointer>

void HeldEvents::release()
{
    m_holding = false;
    if (!m_held.empty())
        QMetaObject::invokeMethod(this, &HeldEvents::deliverHeld, Qt::QueuedConnection);
}

void HeldEvents::deliver(std::function<void()> event)
{
    // Behind events still held back, a new one waits too: the order stays the engine's.
    if (m_holding || !m_held.empty())
        m_held.push_back(std::move(event));
    else
        event();
}

void HeldEvents::post(QObject* context, std::function<void()> work)
{
    // The pump of a wait delivers this queued call too; then the work waits for the wait's end.
    QMetaObject::invokeMethod(
        this,
        [this, context = QPointer<QObject>(context), work = std::move(work)] {
            deliver([context, work] {
                if (context)
                    work();
            });
        },
        Qt::QueuedConnection);
}

void HeldEvents::deliverHeld()
{
    QPointer<HeldEvents> self(this);
    // An event that starts a wait holds the rest back again; that wait's end releases them.
    while (!m_holding && !m_held.empty()) {
        const std::function<void()> event = std::move(m_held.front());
        m_held.pop_front();
        event();
        if (!self)
            return;
    }
}
