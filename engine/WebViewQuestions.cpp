// The web view's answers to the program's questions: scripts sent into the page's program world
// and waited for in the guarded wait, in round trips of a bounded size, the next part sent while
// the answers to the last one are read.
#include "engine/WebView.h"

#include "engine/GuardedPage.h"
#include "engine/GuardedWait.h"
#include "pagescripts/BatchScript.h"
#include "pagescripts/DocumentScripts.h"

#include <QWebEngineScript>

#include <deque>

namespace {

// The most one round trip carries; a large page's questions take a few of them.
constexpr qsizetype kChunkBodies = 16384;
constexpr qsizetype kChunkCharacters = 2 << 20;
// List questions are short to send; only their answers take time.
constexpr qsizetype kChunkListQuestions = 1 << 16;

} // namespace

quint64 WebView::documentStamp()
{
    return EvaluateJavaScriptQEV(PageScripts::documentStamp()).toULongLong();
}

QString WebView::EvaluateJavaScriptQEV(const QString& script)
{
    return evaluate({script}).constFirst();
}

QString WebView::HTMLTextQEV()
{
    const auto html = m_wait->answer([this](GuardedWait::AnswerSink sink) {
        m_page->toHtml([sink](const QString& text) { sink(text); });
    });
    return html ? html->toString() : QString();
}

QStringList WebView::evaluate(const QStringList& bodies)
{
    return evaluateKeeping(QString(), bodies);
}

QStringList WebView::evaluateKeeping(const QString& keep, const QStringList& bodies)
{
    // A wait may outlast this view (a window torn down meanwhile): then the rest is answered
    // empty without touching it.
    QPointer<WebView> self(this);
    QStringList answers;
    answers.reserve(bodies.size());
    for (qsizetype start = 0; start < bodies.size();) {
        // A huge list goes in chunks, so that no single round trip comes near the timeout.
        qsizetype end = start;
        qsizetype characters = 0;
        while (end < bodies.size() && end - start < kChunkBodies && characters < kChunkCharacters)
            characters += bodies[end++].size();
        const QStringList chunk = bodies.mid(start, end - start);
        // What is kept goes with the first part, and sees the page as its questions do.
        answers +=
            self ? evaluateChunk(chunk, start == 0 ? keep : QString()) : QStringList(chunk.size());
        start = end;
    }
    return answers;
}

QStringList WebView::evaluateChunk(const QStringList& bodies, const QString& keep)
{
    QPointer<WebView> self(this);
    const auto result = askPage(batchSource(bodies, keep));
    if (!result)
        return QStringList(bodies.size()); // no answer at all: asking again would only wait again
    if (auto answers = batchAnswers(*result, bodies.size()))
        return *answers;

    // An answer, but no answer list: one body may not even parse. Ask each on its own, so that
    // one broken body costs only its own answer.
    QStringList answers;
    answers.reserve(bodies.size());
    for (const QString& body : bodies) {
        const auto single =
            self && m_wait->canAnswer() ? askPage(batchSource({body})) : std::nullopt;
        const auto list = single ? batchAnswers(*single, 1) : std::nullopt;
        answers.append(list ? list->constFirst() : QString());
    }
    return answers;
}

// The next part goes to the page before the answers to the current one arrive, so that the page
// goes on to it at once and works on it while the program reads those answers.
QStringList WebView::evaluateLists(const ListQuestions& questions)
{
    QPointer<WebView> self(this);
    const std::vector<ListQuestions> parts = questions.split(kChunkListQuestions);
    QStringList answers;
    answers.reserve(questions.size());
    std::deque<std::shared_ptr<SentScript>> sent;
    size_t sentParts = 0;
    auto sendNext = [&] {
        if (sentParts == parts.size())
            return;
        const ListQuestions& next = parts[sentParts++];
        sent.push_back(self ? sendAhead(listBatchSource(next)) : nullptr);
    };
    sendNext();
    for (const ListQuestions& part : parts) {
        sendNext();
        const std::shared_ptr<SentScript> current = sent.front();
        sent.pop_front();
        const auto result = self && current ? collect(current) : std::nullopt;
        if (!result) {
            answers += QStringList(part.size()); // asking again would only wait again
            continue;
        }
        if (auto list = listBatchAnswers(*result, part.size()))
            answers += *list;
        else if (self) // an answer, but not the batch's: ask the questions one by one
            answers += ScriptEvaluator::evaluateLists(part);
        else
            answers += QStringList(part.size());
    }
    return answers;
}

// The answer to a script sent ahead: kept until it is collected, or handed on at once when the
// wait for it is already under way.
struct WebView::SentScript
{
    std::optional<QVariant> answer;
    GuardedWait::AnswerSink sink;
};

std::shared_ptr<WebView::SentScript> WebView::sendAhead(const QString& source)
{
    if (!m_wait->canAnswer())
        return nullptr;
    auto sent = std::make_shared<SentScript>();
    m_page->runJavaScript(source, QWebEngineScript::ApplicationWorld,
                          [sent](const QVariant& value) {
                              if (sent->sink)
                                  sent->sink(value);
                              else
                                  sent->answer = value;
                          });
    return sent;
}

std::optional<QVariant> WebView::collect(const std::shared_ptr<SentScript>& sent)
{
    return m_wait->answer([sent](GuardedWait::AnswerSink sink) {
        if (sent->answer)
            sink(*sent->answer);
        else
            sent->sink = std::move(sink);
    });
}

std::optional<QVariant> WebView::askPage(const QString& source)
{
    const std::shared_ptr<SentScript> sent = sendAhead(source);
    return sent ? collect(sent) : std::nullopt;
}
