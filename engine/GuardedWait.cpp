#include "engine/GuardedWait.h"

#include "engine/BusyCursor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <csignal>
#endif

namespace {

// With the glib event dispatcher, a local event loop started from a load signal's slot or a
// queued call never receives the engine's answer unless posted events are pushed along by hand.
constexpr std::chrono::milliseconds kPostedEventPump{5};

// How long an ended renderer may take to be reported gone.
constexpr std::chrono::milliseconds kRendererEndGrace{2000};

void terminateProcess(qint64 pid)
{
#if defined(Q_OS_WIN)
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
        TerminateProcess(process, 1);
        CloseHandle(process);
    }
#else
    ::kill(static_cast<pid_t>(pid), SIGKILL);
#endif
}

} // namespace

GuardedWait::GuardedWait(QWebEnginePage* page, std::chrono::milliseconds limit)
    : m_page(page)
    , m_limit(limit)
{
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, &GuardedWait::onRendererGone);
}

bool GuardedWait::canAnswer() const
{
    return !m_waiting && !m_rendererGone && !notAnswering() &&
           m_page->lifecycleState() != QWebEnginePage::LifecycleState::Discarded;
}

void GuardedWait::documentStarted()
{
    endNotAnswering();
    m_rendererGone = false; // a load after a renderer's end runs in a new one
    ++m_document;
}

void GuardedWait::heardFrom(quint64 document)
{
    if (document == m_document)
        endNotAnswering();
}

void GuardedWait::endNotAnswering()
{
    if (!notAnswering())
        return;
    m_notAnsweringDocument.reset();
    emit notAnsweringEnded();
}

std::optional<QVariant> GuardedWait::answer(const std::function<void(AnswerSink)>& ask)
{
    if (!canAnswer())
        return std::nullopt;
    const Outcome outcome = wait(ask, m_limit);
    // Only the renderer that was asked and is still showing the same document stopped answering;
    // one that replaced it meanwhile (a navigation to another site) is left alone.
    if (outcome.end == End::TimedOut && !outcome.value && outcome.sameRendererAndDocument) {
        m_notAnsweringDocument = m_document;
        emit stoppedAnswering();
    }
    return outcome.value;
}

bool GuardedWait::awaitAnswer(const std::function<void(AnswerSink)>& ask,
                              std::chrono::milliseconds limit)
{
    if (!notAnswering())
        return canAnswer();
    if (m_waiting || m_rendererGone)
        return false;
    const quint64 document = m_document;
    m_notAnsweringDocument.reset();
    const Outcome outcome = wait(ask, limit);
    if (outcome.end == End::Destroyed)
        return false;
    if (!outcome.value && m_document == document)
        m_notAnsweringDocument = document;
    else if (outcome.value)
        emit notAnsweringEnded();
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
    pump.start();
    deadline.start(limit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!self)
        return End::Destroyed;
    m_waiting = false;
    if (!m_held.empty())
        QMetaObject::invokeMethod(this, &GuardedWait::deliverHeldEvents, Qt::QueuedConnection);
    return timedOut ? End::TimedOut : End::Quit;
}

// A renderer that does not answer stalls every later question and even the next load of its
// site; once the user or a new load has given up on it, it is ended and the next load starts a
// fresh one. The end is awaited, and its news is told apart from a fresh renderer's.
void GuardedWait::endRenderer()
{
    m_rendererGone = true;
    endNotAnswering(); // gone now, not waited for

    const qint64 pid = m_page->renderProcessPid();
    if (pid <= 0)
        return;
    QEventLoop loop;
    connect(m_page, &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
    m_endedDuringDocument = m_document;
    terminateProcess(pid);
    if (!m_waiting) // never a wait inside a wait
        runLoop(loop, kRendererEndGrace);
}

void GuardedWait::onRendererGone()
{
    // The end of a renderer we stopped ourselves may be reported after the next document
    // started in a fresh one; that news is about the old renderer only.
    const bool stale = m_endedDuringDocument && *m_endedDuringDocument != m_document;
    m_lastEndWasOurs = m_endedDuringDocument.has_value();
    m_endedDuringDocument.reset();
    if (!stale) {
        m_rendererGone = true;
        endNotAnswering();
    }
}

void GuardedWait::deliver(std::function<void()> event)
{
    // Behind events still held back, a new one waits too: the order stays the engine's.
    if (m_waiting || !m_held.empty())
        m_held.push_back(std::move(event));
    else
        event();
}

void GuardedWait::post(QObject* context, std::function<void()> work)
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

void GuardedWait::deliverHeldEvents()
{
    QPointer<GuardedWait> self(this);
    // A wait in progress schedules the rest again when it ends.
    while (!m_waiting && !m_held.empty()) {
        const std::function<void()> event = std::move(m_held.front());
        m_held.pop_front();
        event();
        if (!self)
            return;
    }
}
