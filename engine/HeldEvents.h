#pragma once

#include <QObject>

#include <deque>
#include <functional>

// The program's events about a page, held back while it waits for that page and delivered after
// the wait, in their order and from the event loop: a listener may then ask the page or the user
// again, which it could not do inside the wait.
class HeldEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // A wait starts: events are held back until release().
    void hold() { m_holding = true; }
    // The wait ended: the events held back are delivered from the event loop, after the current
    // handler.
    void release();

    // Delivers `event` now, or after the wait in progress and the events held back before it.
    void deliver(std::function<void()> event);
    // Runs `work` from the event loop after the current handler, never inside a wait; nothing
    // when `context` is gone by then.
    void post(QObject* context, std::function<void()> work);

private:
    void deliverHeld();

    bool m_holding = false;
    std::deque<std::function<void()>> m_held;
};
