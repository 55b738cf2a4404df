#pragma once

#include <QObject>
#include <QVariant>

#include <chrono>
#include <functional>
#include <optional>

class HeldEvents;
class NotAnsweringMark;
class QEventLoop;
class QWebEnginePage;
class RendererWatch;

// The synchronous wait for an answer from a page whose renderer runs in another process.
//
// The contract:
// - answer() asks and runs a local event loop until the answer arrives. It holds user input back
//   until it ends (HeldInput) but lets a window's close request through, refuses to nest (a
//   second question during a wait gets no answer at once), and ends early, with no answer, after
//   the limit, when the renderer dies, when the page is discarded and when this object is
//   destroyed. After the last, the caller must not touch its owner.
// - The pump's reach: during a wait every event posted to the thread is delivered, including
//   queued calls and deferred deletes, because the glib dispatcher starves a wait started from a
//   queued call otherwise. So the program's own deferred work goes through HeldEvents::post(),
//   never through a bare queued call: it then runs after the wait.
// - During a wait, the events given to HeldEvents are held back; they follow it.
// - A question that times out leaves the renderer alone (the page may only be busy) but marks the
//   document as not answering (NotAnsweringMark); while the mark stands, later questions get no
//   answer at once. So does a renderer that died or was ended (RendererWatch), until the next
//   document starts.
// - A wait longer than a moment shows the busy cursor (BusyCursor), and always restores it.
class GuardedWait : public QObject
{
    Q_OBJECT
public:
    using AnswerSink = std::function<void(const QVariant&)>;

    // Waits for answers from `page`; the page and the helpers must outlive this object.
    GuardedWait(QWebEnginePage* page, std::chrono::milliseconds limit, HeldEvents& events,
                RendererWatch& renderer, NotAnsweringMark& notAnswering);

    void setLimit(std::chrono::milliseconds limit) { m_limit = limit; }
    std::chrono::milliseconds limit() const { return m_limit; }

    // Asks through `ask`, which hands the answer to the sink, and waits for it.
    std::optional<QVariant> answer(const std::function<void(AnswerSink)>& ask);
    // No wait in progress, and a renderer that may answer.
    bool canAnswer() const;
    // Gives a page that is not answering up to `limit` to answer `ask`; true when it did, and
    // then it is asked again as usual.
    bool awaitAnswer(const std::function<void(AnswerSink)>& ask, std::chrono::milliseconds limit);
    // Ends the page's renderer and waits briefly until the engine reports it gone.
    void endRenderer();

    // A new document starts, in a renderer that may answer again.
    void documentStarted();
    quint64 document() const { return m_document; }

private:
    enum class End
    {
        Quit,
        TimedOut,
        Destroyed
    };
    struct Outcome
    {
        End end = End::Quit;
        std::optional<QVariant> value;
        bool sameRendererAndDocument = false;
    };
    Outcome wait(const std::function<void(AnswerSink)>& ask, std::chrono::milliseconds limit);
    End runLoop(QEventLoop& loop, std::chrono::milliseconds limit);

    QWebEnginePage* m_page;
    std::chrono::milliseconds m_limit;
    HeldEvents& m_events;
    RendererWatch& m_renderer;
    NotAnsweringMark& m_notAnswering;
    bool m_waiting = false;
    quint64 m_document = 0;
};
