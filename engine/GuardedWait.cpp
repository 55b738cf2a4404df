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

GuardedWait::GuardedWait(QWebEnginePage* page, std::chrono::milliseconds limit, HeldEvents& events,
                         RendererWatch& renderer, NotAnsweringMark& notAnswering)
    : m_page(page)
    , m_limit(limit)
    , m_events(events)
    , m_renderer(renderer)
    , m_notAnswering(notAnswering)
{
}

bool GuardedWait::canAnswer() const
{
    return !m_waiting && !m_renderer.gone() && !m_notAnswering.isSet() &&
           m_page->lifecycleState() != QWebEnginePage::LifecycleState::Discarded;
}

void GuardedWait::documentStarted()
{
    m_notAnswering.end();
    m_renderer.documentStarted();
    ++m_document;
}

std::optional<QVariant> GuardedWait::answer(const std::function<void(AnswerSink)>& ask)
{
    if (!canAnswer())
        return std::nullopt;
    const Outcome outcome = wait(ask, m_limit);
    // Only the renderer that was asked and is still showing the same document stopped answering;
    // one that replaced it meanwhile (a navigation to another site) is left alone.
    if (outcome.end == End::TimedOut && !outcome.value && outcome.sameRendererAndDocument)
        m_notAnswering.set(m_document);
    return outcome.value;
}

bool GuardedWait::awaitAnswer(const std::function<void(AnswerSink)>& ask,
                              std::chrono::milliseconds limit)
{
    if (!m_notAnswering.isSet())
        return canAnswer();
    if (m_waiting || m_renderer.gone())
        return false;
    const quint64 document = m_document;
    m_notAnswering.lift();
    const Outcome outcome = wait(ask, limit);
    if (outcome.end == End::Destroyed)
        return false;
    m_notAnswering.settle(document, outcome.value.has_value());
    return outcome.value.has_value();
}

GuardedWait::Outcome GuardedWait::wait(const std::function<void(AnswerSink)>& ask,
                                       std::chrono::milliseconds limit)
{
    // The engine may call back after the wait gave up, or never; the holder outlives both.
    struct Answer
    {
        bool arrived = false;
        QVariant value;
    };
    auto answer = std::make_shared<Answer>();
    const qint64 askedRenderer = m_page->renderProcessPid();
    const quint64 askedDocument = m_document;
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    ask([answer, waiting](const QVariant& value) {
        answer->arrived = true;
        answer->value = value;
        if (waiting)
            waiting->quit();
    });
    if (answer->arrived)
        return {End::Quit, answer->value, true};

    connect(m_page, &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
    connect(m_page, &QWebEnginePage::lifecycleStateChanged, &loop,
            [&loop](QWebEnginePage::LifecycleState state) {
                if (state == QWebEnginePage::LifecycleState::Discarded)
                    loop.quit();
            });
    const End end = runLoop(loop, limit);
    if (end == End::Destroyed)
        return {end, std::nullopt, false};
    const bool same = m_page->renderProcessPid() == askedRenderer && m_document == askedDocument;
    return {end, answer->arrived ? std::optional(answer->value) : std::nullopt, same};
}

GuardedWait::End GuardedWait::runLoop(QEventLoop& loop, std::chrono::milliseconds limit)
{
    QPointer<GuardedWait> self(this);
    QTimer pump;
    pump.setInterval(kPostedEventPump);
    connect(&pump, &QTimer::timeout, &loop, [] { QCoreApplication::sendPostedEvents(); });
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    BusyCursor busy;

    m_waiting = true;
    m_events.hold();
    pump.start();
    deadline.start(limit);
    {
        const HeldInput input(m_events);
        loop.exec();
    }
    if (!self)
        return End::Destroyed;
    m_waiting = false;
    m_events.release();
    return timedOut ? End::TimedOut : End::Quit;
}

// The end is awaited, so that the next load starts in a fresh renderer; a wait in progress
// learns of it by itself.
void GuardedWait::endRenderer()
{
    QEventLoop loop;
    connect(m_page, &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
    if (m_renderer.end() && !m_waiting) // never a wait inside a wait
        runLoop(loop, kRendererEndGrace);
}
