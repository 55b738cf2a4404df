#pragma once

#include "evaluator/PageAsker.h"

#include <QObject>
#include <QVariant>

#include <chrono>
#include <functional>

class NotAnsweringMark;
class QWebEnginePage;
class RendererWatch;

// The one way to ask the page, whose renderer runs in another process: a question goes out, and
// its answer, or word that none came, comes back. A question ends at its answer, at its limit,
// when the renderer dies and when the page is discarded, whichever comes first. One that times
// out leaves the renderer alone (the page may only be busy) but, when asked so and the same
// document is still shown in the same renderer, marks the page as not answering
// (NotAnsweringMark); while the mark stands, and while a renderer that ended is not replaced
// (RendererWatch), questions end at once without an answer. GuardedWait waits for it.
class Asker : public QObject, public PageAsker
{
    Q_OBJECT
public:
    using AnswerSink = std::function<void(const QVariant&)>;
    // Sends a question to the page; the page's answer goes to the sink.
    using Sending = std::function<void(AnswerSink)>;
    using End = Answer::End;
    using Reply = std::function<void(End, const QVariant&)>;
    enum class OnTimeout
    {
        MarkPage,
        LeavePage,
    };

    // Asks `page`; the page and the helpers must outlive this object.
    Asker(QWebEnginePage* page, RendererWatch& renderer, NotAnsweringMark& notAnswering);
    ~Asker() override;

    // A renderer that may answer, a document not marked, a page not discarded.
    bool mayAnswer() const;
    // Sends `script` to run as a program in the program's own script world.
    Sending running(const QString& script) const;
    // Sends through `send`; `reply` gets how the question ended, once, unless `context` is gone.
    void ask(const Sending& send, std::chrono::milliseconds limit, OnTimeout onTimeout,
             const QObject* context, Reply reply);
    void ask(const QString& script, std::chrono::milliseconds limit, const QObject* context,
             Answered answered) override;

    QWebEnginePage* page() const { return m_page; }

    // A new document starts, in a renderer that may answer again.
    void documentStarted();
    // Tells the documents shown apart.
    quint64 document() const { return m_document; }

private:
    class Question;

    // The renderer ended or the page was discarded: no answer can come.
    bool pageGone() const;

    QWebEnginePage* m_page;
    RendererWatch& m_renderer;
    NotAnsweringMark& m_notAnswering;
    quint64 m_document = 0;
};
