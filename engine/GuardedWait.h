#pragma once

#include "engine/Asker.h"

#include <QObject>
#include <QVariant>

#include <chrono>
#include <optional>

class HeldEvents;
class NotAnsweringMark;
class QEventLoop;
class RendererWatch;

// The asker made synchronous: the wait for an answer from a page whose renderer runs in another
// process.
//
// The contract:
// - answer() asks through the Asker and runs a local event loop until the question ends (see
//   there: its answer, its limit, the renderer's death, a discarded page) or this object is
//   destroyed. It holds user input back until it ends (HeldInput) but lets a window's close
//   request through, and refuses to nest (a second question during a wait gets no answer at
//   once). After this object's destruction, the caller must not touch its owner.
// - The pump's reach: during a wait every event posted to the thread is delivered, including
//   queued calls and deferred deletes, because the glib dispatcher starves a wait started from a
//   queued call otherwise. So the program's own deferred work goes through HeldEvents::post(),
//   never through a bare queued call: it then runs after the wait.
// - During a wait, the events given to HeldEvents are held back; they follow it.
// - A question that times out marks the page as not answering, as the Asker does; while the
//   mark stands, later questions get no answer at once.
// - A wait longer than a moment shows the busy cursor (BusyCursor), and always restores it.
class GuardedWait : public QObject
{
    Q_OBJECT
public:
    using AnswerSink = Asker::AnswerSink;

    // Waits for the answers of `asker`; the asker and the helpers must outlive this object.
    GuardedWait(Asker& asker, std::chrono::milliseconds limit, HeldEvents& events,
                RendererWatch& renderer, NotAnsweringMark& notAnswering);

    void setLimit(std::chrono::milliseconds limit) { m_limit = limit; }
    std::chrono::milliseconds limit() const { return m_limit; }

    // Asks through `send`, which hands the answer to the sink, and waits for it.
    std::optional<QVariant> answer(const Asker::Sending& send);
    // No wait in progress, and a page that may answer.
    bool canAnswer() const;
    // Gives a page that is not answering up to `limit` to answer `send`; true when it did, and
    // then it is asked again as usual.
    bool awaitAnswer(const Asker::Sending& send, std::chrono::milliseconds limit);
    // Ends the page's renderer and waits briefly until the engine reports it gone.
    void endRenderer();

private:
    struct Outcome
    {
        bool destroyed = false;
        std::optional<QVariant> value;
    };
    Outcome wait(const Asker::Sending& send, std::chrono::milliseconds limit,
                 Asker::OnTimeout onTimeout);
    // Runs `loop` with input held back; false when this object was destroyed meanwhile.
    bool runLoop(QEventLoop& loop);

    Asker& m_asker;
    std::chrono::milliseconds m_limit;
    HeldEvents& m_events;
    RendererWatch& m_renderer;
    NotAnsweringMark& m_notAnswering;
    bool m_waiting = false;
};
