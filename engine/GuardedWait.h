#pragma once

#include <QObject>
#include <QVariant>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

class QEventLoop;
class QWebEnginePage;

// The synchronous wait for an answer from a page whose renderer runs in another process.
//
// The contract:
// - answer() asks and runs a local event loop until the answer arrives. It excludes user input,
//   refuses to nest (a second question during a wait gets no answer at once), and ends early, with
//   no answer, after the limit, when the renderer dies, when the page is discarded and when this
//   object is destroyed. After the last, the caller must not touch its owner.
// - The pump's reach: during a wait every event posted to the thread is delivered, including
//   queued calls and deferred deletes, because the glib dispatcher starves a wait started from a
//   queued call otherwise. So the program's own deferred work goes through post(), never through
//   a bare queued call: it then runs after the wait.
// - Events given to deliver() during a wait are held back and delivered in their order after it,
//   from the event loop; a later event queues behind held ones.
// - A question that times out leaves the renderer alone (the page may only be busy) but marks the
//   document as not answering and says so (stoppedAnswering); until the next document, or until
//   it is heard from again (awaitAnswer(), heardFrom()), later questions get no answer at once.
//   So does a renderer that died or was ended, until the next document starts. The mark's end,
//   for any of these reasons, is said too (notAnsweringEnded).
// - A wait longer than a moment shows the busy cursor, and always restores it.
class GuardedWait : public QObject
{
    Q_OBJECT
public:
    using AnswerSink = std::function<void(const QVariant&)>;

    // Waits for answers from `page`, which must outlive this object.
    GuardedWait(QWebEnginePage* page, std::chrono::milliseconds limit);

    void setLimit(std::chrono::milliseconds limit) { m_limit = limit; }
    std::chrono::milliseconds limit() const { return m_limit; }

    // Asks through `ask`, which hands the answer to the sink, and waits for it.
    std::optional<QVariant> answer(const std::function<void(AnswerSink)>& ask);
    // No wait in progress, and a renderer that may answer.
    bool canAnswer() const;
    // Whether a question timed out on the document shown.
    bool notAnswering() const { return m_notAnsweringDocument == m_document; }
    // Gives a page that is not answering up to `limit` to answer `ask`; true when it did, and
    // then it is asked again as usual.
    bool awaitAnswer(const std::function<void(AnswerSink)>& ask, std::chrono::milliseconds limit);
    // Ends the page's renderer and waits briefly until the engine reports it gone.
    void endRenderer();
    // Whether the renderer's last end was one we caused; the engine fails a load held by it as if
    // the renderer had crashed.
    bool lastEndWasOurs() const { return m_lastEndWasOurs; }

    // A new document starts, in a renderer that may answer again.
    void documentStarted();
    // `document` answered a question asked outside any wait: if it was marked as not answering,
    // it is so no more.
    void heardFrom(quint64 document);
    quint64 document() const { return m_document; }

    // Delivers `event` now, or after the wait in progress and the events held back before it.
    void deliver(std::function<void()> event);
    // Runs `work` from the event loop after the current handler, never inside a wait; nothing
    // when `context` is gone by then.
    void post(QObject* context, std::function<void()> work);

signals:
    // A question timed out on the document shown; emitted after the wait.
    void stoppedAnswering();
    // The document marked as not answering answered again, or is gone.
    void notAnsweringEnded();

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
    void onRendererGone();
    void endNotAnswering();
    void deliverHeldEvents();

    QWebEnginePage* m_page;
    std::chrono::milliseconds m_limit;
    bool m_waiting = false;
    bool m_rendererGone = false;
    quint64 m_document = 0;
    std::optional<quint64> m_endedDuringDocument; // set while a renderer we ended may report it
    std::optional<quint64> m_notAnsweringDocument;
    bool m_lastEndWasOurs = false;
    std::deque<std::function<void()>> m_held;
};
