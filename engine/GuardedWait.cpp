#include "engine/GuardedWait.h"

#include "engine/BusyCursor.h"
#include "engine/HeldEvents.h"
#include "engine/HeldInput.h"
#include "engine/NotAnsweringMark.h"
#include "engine/RendererWatch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>

namespace {

// With the glib event dispatcher, a local event loop started from a load signal's slot or a
// queued call never receives the engine's answer unless posted events are pushed along by hand.
constexpr std::chrono::milliseconds kPostedEventPump{5};

// How long an ended renderer may take to be reported gone.
constexpr std::chrono::milliseconds kRendererEndGrace{2000};

} // namespace

GuardedWait::GuardedWait(Asker& asker, std::chrono::milliseconds limit, HeldEvents& events,
                         RendererWatch& renderer, NotAnsweringMark& notAnswering)
    : m_asker(asker)
    , m_limit(limit)
    , m_events(events)
    , m_renderer(renderer)
    , m_notAnswering(notAnswering)
{
}

bool GuardedWait::canAnswer() const
{
    return !m_waiting && m_asker.mayAnswer();
}

std::optional<QVariant> GuardedWait::answer(const Asker::Sending& send)
{
    if (!canAnswer())
        return std::nullopt;
    return wait(send, m_limit, Asker::OnTimeout::MarkPage).value;
}

bool GuardedWait::awaitAnswer(const Asker::Sending& send, std::chrono::milliseconds limit)
{
    if (!m_notAnswering.isSet())
        return canAnswer();
    if (m_waiting || m_renderer.gone())
        return false;
    const quint64 document = m_asker.document();
    m_notAnswering.lift();
    const Outcome outcome = wait(send, limit, Asker::OnTimeout::LeavePage);
    if (outcome.destroyed)
        return false;
    m_notAnswering.settle(document, outcome.value.has_value());
    return outcome.value.has_value();
}

GuardedWait::Outcome GuardedWait::wait(const Asker::Sending& send, std::chrono::milliseconds limit,
                                       Asker::OnTimeout onTimeout)
{
    std::optional<QVariant> value;
    bool ended = false;
    QEventLoop loop; // the question's context: an end after the wait is not heard
    m_asker.ask(send, limit, onTimeout, &loop,
                [&value, &ended, &loop](Asker::End end, const QVariant& answer) {
                    ended = true;
                    if (end == Asker::End::Answered)
                        value = answer;
                    loop.quit();
                });
    if (!ended && !runLoop(loop))
        return {true, std::nullopt};
    return {false, value};
}

bool GuardedWait::runLoop(QEventLoop& loop)
{
    QPointer<GuardedWait> self(this);
    QTimer pump;
    pump.setInterval(kPostedEventPump);
    connect(&pump, &QTimer::timeout, &loop, [] { QCoreApplication::sendPostedEvents(); });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    BusyCursor busy;

    m_waiting = true;
    m_events.hold();
    pump.start();
    {
        const HeldInput input(m_events);
        loop.exec();
    }
    if (!self)
        return false;
    m_waiting = false;
    m_events.release();
    return true;
}

// The end is awaited, so that the next load starts in a fresh renderer; a wait in progress
// learns of it by itself.
void GuardedWait::endRenderer()
{
    QEventLoop loop;
    connect(m_asker.page(), &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
    QTimer::singleShot(kRendererEndGrace, &loop, &QEventLoop::quit);
    if (m_renderer.end() && !m_waiting) // never a wait inside a wait
        runLoop(loop);
}
