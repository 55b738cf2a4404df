#pragma once

#include "evaluator/ScriptEvaluator.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class GuardedPage;
class QEventLoop;
class QWebEngineDownloadRequest;
class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// The embedded browser: loads pages, reports their progress and answers questions about them.
//
// Questions are answered synchronously although the engine runs in another process. The wait
// for an answer is guarded: it processes no user input, refuses to nest, gives up after a
// timeout, and ends at once when the page's renderer dies or the page is discarded or destroyed.
// Events that arrive during a wait are raised after it, never inside it.
class WebView : public QWidget, public ScriptEvaluator
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds DefaultEvaluationTimeout{4000};

    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    void LoadURL(const QString& url);
    void setUserAgent(const QString& userAgent);
    QString userAgent() const;

    // Runs `script` as the body of a function in the page and returns its value as text.
    QString EvaluateJavaScriptQEV(const QString& script);
    // The current document's HTML.
    QString HTMLTextQEV();
    QStringList evaluate(const QStringList& bodies) override;

    // Answers true to cancel the navigation to the URL; without a handler nothing is cancelled.
    std::function<bool(const QString& url)> CancelLoad;

    // Counts the documents that started loading, so that callers can tell one from the next.
    quint64 documentNumber() const { return m_documentNumber; }

    void setEvaluationTimeout(std::chrono::milliseconds timeout);
    QWebEngineView* view() const;
    QWebEnginePage* page() const;

signals:
    void DocumentBegin(const QString& url);
    void DocumentProgressChanged(const QString& url, int percent);
    void DocumentComplete(const QString& url);
    void Error(int number, const QString& message);
    void Open();

protected:
    void showEvent(QShowEvent* event) override;

private:
    using AnswerSink = std::function<void(const QVariant&)>;
    enum class WaitEnd
    {
        Quit,
        TimedOut,
        Destroyed
    };

    std::optional<QVariant> waitForAnswer(const std::function<void(AnswerSink)>& ask);
    WaitEnd runGuardedLoop(QEventLoop& loop, std::chrono::milliseconds limit);
    QStringList evaluateChunk(const QStringList& bodies);
    std::optional<QVariant> ask(const QString& source);
    bool canAnswer() const;
    void endUnresponsiveRenderer();
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void refuseDownload(QWebEngineDownloadRequest* download);
    void raise(std::function<void()> event);
    void raiseDeferredEvents();

    // Declared in this order so that the view goes first, then the page, then the profile:
    // a page must never outlive its profile.
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<GuardedPage> m_page;
    std::unique_ptr<QWebEngineView> m_view;

    std::chrono::milliseconds m_timeout = DefaultEvaluationTimeout;
    bool m_waiting = false;
    bool m_rendererGone = false;
    bool m_opened = false;
    quint64 m_documentNumber = 0;
    std::optional<quint64> m_endedDuringDocument; // set while a renderer we ended may report it
    std::deque<std::function<void()>> m_deferredEvents;
};
