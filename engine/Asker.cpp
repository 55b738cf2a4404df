/*
 * Sends questions to the page's renderer and turns each outcome into one End value with an
 * optional answer. ask() refuses at once when mayAnswer() is false; otherwise a Question, owned by
 * the Asker, races the answer against its deadline and the page's end signals. A timeout may set
 * the shared mark, which blocks later questions until documentStarted() lifts it.
 */
#include "engine/Asker.h"

#include "engine/NotAnsweringMark.h"
#include "engine/RendererWatch.h"

#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

// One question in flight: it ends once, at whatever comes first, and then goes.
class Asker::Question : public QObject
{
public:
    // Remembers the renderer's process id and the document number at asking time, so that
    // timeOut() can tell whether either has changed since.
    Question(Asker& asker, OnTimeout onTimeout, const QObject* context, Reply reply)
        : QObject(&asker)
        , m_asker(asker)
        , m_onTimeout(onTimeout)
        , m_context(context)
        , m_reply(std::move(reply))
        , m_renderer(asker.m_page->renderProcessPid())
        , m_document(asker.m_document)
    {
        QWebEnginePage* page = asker.m_page;
        connect(page, &QWebEnginePage::renderProcessTerminated, this,
                [this] { end(End::PageGone, {}); });
        connect(page, &QWebEnginePage::lifecycleStateChanged, this,
                [this](QWebEnginePage::LifecycleState state) {
                    if (state == QWebEnginePage::LifecycleState::Discarded)
                        end(End::PageGone, {});
                });
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, &Question::timeOut);
    }

    void start(std::chrono::milliseconds limit)
    {
        if (!m_over) // an answer that came at once ended it
            m_deadline.start(limit);
    }

    void end(End how, const QVariant& value)
    {
        // Deletion is deferred, so a late answer can still reach a question that has already
        // ended.
        if (m_over)
            return;
        m_over = true;
        m_deadline.stop();
        disconnect(m_asker.m_page, nullptr, this, nullptr);
        deleteLater();
        // Whatever the reply leads to, this question no longer plays a part in it.
        const Reply reply = std::move(m_reply);
        // The reply may destroy the Asker and this child with it, so no member is touched
        // afterwards. A context that was null from the start also gets no reply.
        if (m_context)
            reply(how, value);
    }

private:
    void timeOut()
    {
        // Only the renderer that was asked and still shows the same document stopped answering;
        // one that replaced it meanwhile (a navigation to another site) is left alone.
        if (m_onTimeout == OnTimeout::MarkPage &&
            m_asker.m_page->renderProcessPid() == m_renderer && m_asker.m_document == m_document)
            m_asker.m_notAnswering.set(m_document);
        // The mark is set before the reply runs, so a follow-up question asked there is refused
        // instead of waiting out another limit.
        end(End::NotInTime, {});
    }

    Asker& m_asker;
    OnTimeout m_onTimeout;
    QPointer<const QObject> m_context;
    Reply m_reply;
    qint64 m_renderer;
    quint64 m_document;
    QTimer m_deadline;
    bool m_over = false;
};

Asker::Asker(QWebEnginePage* page, RendererWatch& renderer, NotAnsweringMark& notAnswering)
    : m_page(page)
    , m_renderer(renderer)
    , m_notAnswering(notAnswering)
{
}

Asker::~Asker() = default;

bool Asker::mayAnswer() const
{
    return !pageGone() && !m_notAnswering.isSet();
}

bool Asker::pageGone() const
{
    return m_renderer.gone() ||
           m_page->lifecycleState() == QWebEnginePage::LifecycleState::Discarded;
}

void Asker::documentStarted()
{
    m_notAnswering.end();
    m_renderer.documentStarted();
    // A question asked in document 3 that times out in document 4 no longer matches, and so leaves
    // the new document unmarked.
    ++m_document;
}

void Asker::ask(const Sending& send, std::chrono::milliseconds limit, OnTimeout onTimeout,
                const QObject* context, Reply reply)
{
    if (!mayAnswer()) {
        // Here the reply runs before ask() returns, and a gone page takes precedence over a mark.
        reply(pageGone() ? End::PageGone : End::NotInTime, {});
        return;
    }
    // The engine may answer after the question ended, or never.
    QPointer<Question> question = new Question(*this, onTimeout, context, std::move(reply));
    send([question](const QVariant& value) {
        if (question)
            question->end(End::Answered, value);
    });
    // If send answered synchronously, the reply may already have deleted the question.
    if (question)
        question->start(limit);
}

Asker::Sending Asker::running(const QString& script) const
{
    // Captures the page and a copy of the script, not the Asker.
    return [page = m_page, script](AnswerSink sink) {
        page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                            [sink](const QVariant& value) { sink(value); });
    };
}

void Asker::ask(const QString& script, std::chrono::milliseconds limit, const QObject* context,
                Answered answered)
{
    ask(running(script), limit, OnTimeout::MarkPage, context,
        [answered = std::move(answered)](End end, const QVariant& value) {
            // Without an answer the text is empty, as it is for a null result; only the End tells
            // them apart.
            answered({end, value.toString()});
        });
}
