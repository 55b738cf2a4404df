#pragma once

#include "evaluator/ScriptEvaluator.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Asker;
class GuardedPage;
class GuardedWait;
class HeldEvents;
class NotAnsweringMark;
class PageAsker;
class QWebEngineDownloadRequest;
class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class RendererWatch;

// The embedded browser: loads pages, reports their progress and answers questions about them.
//
// Questions go to the page through one Asker, without waiting (asker()), or waited for in a
// GuardedWait (see there for its contract), which answers the synchronous questions although the
// engine runs in another process. Events that arrive during a wait are raised after it,
// never inside it (HeldEvents).
class WebView : public QWidget, public ScriptEvaluator
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds DefaultEvaluationTimeout{4000};

    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    // Loads `url`. A page that stopped answering would hold the load: it is ended first, and the
    // user told (PageStopped).
    void LoadURL(const QString& url);
    // Stops the load in progress.
    void Stop();
    void setUserAgent(const QString& userAgent);
    QString userAgent() const;

    // Runs `script` as the body of a function in the page and returns its value as text.
    QString EvaluateJavaScriptQEV(const QString& script);
    // The current document's HTML.
    QString HTMLTextQEV();
    QStringList evaluate(const QStringList& bodies) override;
    QStringList evaluateLists(const ListQuestions& questions) override;
    QStringList evaluateKeeping(const QString& keep, const QStringList& bodies) override;
    quint64 documentStamp() override;

    // Answers true to cancel the navigation to the URL; without a handler nothing is cancelled.
    std::function<bool(const QString& url)> CancelLoad;

    // Counts the documents that started loading, so that callers can tell one from the next.
    quint64 documentNumber() const;
    // Runs `work` from the event loop after the current handler and outside any wait, so that
    // it may ask the user or the page; nothing when `context` is gone by then.
    void post(QObject* context, std::function<void()> work);

    // Whether a question timed out on the document shown (see NotAnswering).
    bool notAnswering() const;
    // After NotAnswering: gives the page up to `limit` to answer again; true when it did.
    bool answersWithin(std::chrono::milliseconds limit);
    // After NotAnswering: ends the page's renderer; the next load starts a fresh one.
    void StopPage();

    void setEvaluationTimeout(std::chrono::milliseconds timeout);
    // Asks the page without waiting.
    PageAsker& asker() const;
    QWebEngineView* view() const;
    QWebEnginePage* page() const;

signals:
    void DocumentBegin(const QString& url);
    void DocumentProgressChanged(const QString& url, int percent);
    void DocumentComplete(const QString& url);
    // The load ended before the document was complete: stopped by the user or by the page.
    void DocumentStopped(const QString& url);
    void Error(int number, const QString& message);
    void Open();
    // A question timed out: the page is stuck or busy. Raised after the wait, outside any wait.
    void NotAnswering();
    // The page that was not answering answers again, or is gone (another document, or its
    // renderer ended). Raised outside any wait.
    void NotAnsweringEnded();
    // The program ended a page that did not answer, so that a new load could go ahead.
    void PageStopped(const QString& message);
    // The page opened a dialog (`kind` "alert", "confirm" or "prompt") and it was dismissed
    // without asking anyone; `text` is the page's own.
    void DialogDismissed(const QString& kind, const QString& text);
    // The user asked for the page's context menu at `position` (view coordinates). The engine's
    // last request (`view()->lastContextMenuRequest()`) describes it; no menu is shown otherwise.
    void ContextMenuRequested(const QPoint& position);
    // Shift + right-click at `position` (view coordinates): the program's own menu, whatever the
    // page does with its context-menu events. The page was not told of the click, and the
    // engine made no request for it.
    void ProgramMenuRequested(const QPoint& position);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct SentScript;

    QStringList evaluateChunk(const QStringList& bodies, const QString& keep);
    std::optional<QVariant> askPage(const QString& source);
    // Sends `source` to the page without waiting; null when the page is not to be asked now.
    std::shared_ptr<SentScript> sendAhead(const QString& source);
    // Waits, as askPage() does, for the answer to a script sent ahead.
    std::optional<QVariant> collect(const std::shared_ptr<SentScript>& sent);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void refuseDownload(QWebEngineDownloadRequest* download);
    void watchForHeldLoad(const QString& url);
    void endStuckPage();

    // Declared in this order so that the view goes first, then the page, then the profile:
    // a page must never outlive its profile.
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<GuardedPage> m_page;
    std::unique_ptr<QWebEngineView> m_view;
    // The wait's helpers go after it, and before the page, whose end they would hear of.
    std::unique_ptr<HeldEvents> m_events;
    std::unique_ptr<RendererWatch> m_renderer;
    std::unique_ptr<NotAnsweringMark> m_notAnswering;
    std::unique_ptr<Asker> m_asker;
    // Last, so that it goes first: a wait in progress learns of the end before the page goes.
    std::unique_ptr<GuardedWait> m_wait;

    bool m_opened = false;
    quint64 m_loadNumber = 0; // tells a load's watch whether a later load superseded it
};
