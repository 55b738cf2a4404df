#include "engine/HeldInput.h"

#include "engine/HeldEvents.h"

#include <QCoreApplication>
#include <QEvent>

HeldInput::HeldInput(HeldEvents& events)
    : m_events(&events)
{
    QCoreApplication::instance()->installEventFilter(this);
}

HeldInput::~HeldInput()
{
    QCoreApplication::instance()->removeEventFilter(this);
    if (!m_events)
        return;
    for (auto& [receiver, event] : m_held) {
        const std::shared_ptr<QEvent> held(event.release());
        m_events->post(receiver, [receiver = receiver, held] {
            QCoreApplication::sendEvent(receiver, held.get());
        });
    }
}

// Input comes from the window system; a shortcut is matched before its key reaches any object,
// and goes to its action as an event of its own. The question whether a key overrides a shortcut
// changes nothing and is answered.
bool HeldInput::eventFilter(QObject* receiver, QEvent* event)
{
    const bool input = (event->isInputEvent() && event->spontaneous() &&
                        event->type() != QEvent::ShortcutOverride) ||
                       event->type() == QEvent::Shortcut;
    if (!input)
        return false;
    m_held.emplace_back(receiver, std::unique_ptr<QEvent>(event->clone()));
    return true;
}
