#include "engine/WebView.h"

#include "engine/BatchScript.h"
#include "engine/GuardedPage.h"
#include "engine/LoadErrorText.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <csignal>
#endif

namespace {

// With the glib event dispatcher, a local event loop started from a load signal's slot or a
// queued call never receives the engine's answer unless posted events are pushed along by hand.
constexpr std::chrono::milliseconds kPostedEventPump{5};

// The most one round trip carries; a large page's questions take a few of them.
constexpr qsizetype kChunkBodies = 16384;
constexpr qsizetype kChunkCharacters = 2 << 20;

// How long an ended renderer may take to be reported gone.
constexpr std::chrono::milliseconds kRendererEndGrace{2000};

// Chromium reports a navigation replaced by another one as aborted; that is not an error.
constexpr int kNetAborted = -3;
// The error number reported for a file that would only download (the engine's "blocked").
constexpr int kDownloadRefused = -20;

void terminateProcess(qint64 pid)
{
    if (pid <= 0)
        return;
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

WebView::WebView(QWidget* parent)
    : QWidget(parent)
    , m_profile(std::make_unique<QWebEngineProfile>()) // no storage name: off the record
    , m_page(std::make_unique<GuardedPage>(m_profile.get()))
    , m_view(std::make_unique<QWebEngineView>())
{
    m_view->setPage(m_page.get());
    // PDF files show in the engine's own viewer instead of starting a download.
    m_page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    connect(m_profile.get(), &QWebEngineProfile::downloadRequested, this, &WebView::refuseDownload);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view.get());
    setFocusProxy(m_view.get());

    m_page->cancelNavigation = [this](const QUrl& url) {
        return CancelLoad && CancelLoad(url.toString());
    };
    connect(m_page.get(), &QWebEnginePage::loadingChanged, this, &WebView::onLoadingChanged);
    connect(m_page.get(), &QWebEnginePage::loadProgress, this, [this](int percent) {
        const QString url = m_page->url().toString();
        raise([this, url, percent] { emit DocumentProgressChanged(url, percent); });
    });
    connect(m_page.get(), &QWebEnginePage::renderProcessTerminated, this, [this] {
        // The end of a renderer we stopped ourselves may be reported after the next document
        // started in a fresh one; that news is about the old renderer only.
        const bool stale = m_endedDuringDocument && *m_endedDuringDocument != m_documentNumber;
        m_endedDuringDocument.reset();
        if (!stale)
            m_rendererGone = true;
    });
}

WebView::~WebView() = default;

void WebView::LoadURL(const QString& url)
{
    m_page->load(QUrl(url));
}

void WebView::setUserAgent(const QString& userAgent)
{
    m_profile->setHttpUserAgent(userAgent);
}

QString WebView::userAgent() const
{
    return m_profile->httpUserAgent();
}

void WebView::setEvaluationTimeout(std::chrono::milliseconds timeout)
{
    m_timeout = timeout;
}

QWebEngineView* WebView::view() const
{
    return m_view.get();
}

QWebEnginePage* WebView::page() const
{
    return m_page.get();
}

QString WebView::EvaluateJavaScriptQEV(const QString& script)
{
    return evaluate({script}).constFirst();
}

QString WebView::HTMLTextQEV()
{
    const auto html = waitForAnswer(
        [this](AnswerSink sink) { m_page->toHtml([sink](const QString& text) { sink(text); }); });
    return html ? html->toString() : QString();
}

QStringList WebView::evaluate(const QStringList& bodies)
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
        answers += self ? evaluateChunk(chunk) : QStringList(chunk.size());
        start = end;
    }
    return answers;
}

QStringList WebView::evaluateChunk(const QStringList& bodies)
{
    QPointer<WebView> self(this);
    const auto result = ask(batchSource(bodies));
    if (!result)
        return QStringList(bodies.size()); // no answer at all: asking again would only wait again
    if (auto answers = batchAnswers(*result, bodies.size()))
        return *answers;

    // An answer, but no answer list: one body may not even parse. Ask each on its own, so that
    // one broken body costs only its own answer.
    QStringList answers;
    answers.reserve(bodies.size());
    for (const QString& body : bodies) {
        const auto single = self && canAnswer() ? ask(batchSource({body})) : std::nullopt;
        const auto list = single ? batchAnswers(*single, 1) : std::nullopt;
        answers.append(list ? list->constFirst() : QString());
    }
    return answers;
}

std::optional<QVariant> WebView::ask(const QString& source)
{
    return waitForAnswer([this, &source](AnswerSink sink) {
        m_page->runJavaScript(source, QWebEngineScript::ApplicationWorld,
                              [sink](const QVariant& value) { sink(value); });
    });
}

bool WebView::canAnswer() const
{
    return !m_waiting && !m_rendererGone &&
           m_page->lifecycleState() != QWebEnginePage::LifecycleState::Discarded;
}

std::optional<QVariant> WebView::waitForAnswer(const std::function<void(AnswerSink)>& ask)
{
    if (!canAnswer())
        return std::nullopt;

    // The engine may call back after the wait gave up, or never; the holder outlives both.
    struct Answer
    {
        bool arrived = false;
        QVariant value;
    };
    auto answer = std::make_shared<Answer>();
    const qint64 askedRenderer = m_page->renderProcessPid();
    const quint64 askedDocument = m_documentNumber;
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    ask([answer, waiting](const QVariant& value) {
        answer->arrived = true;
        answer->value = value;
        if (waiting)
            waiting->quit();
    });
    if (answer->arrived)
        return answer->value;

    GuardedPage* page = m_page.get();
    connect(page, &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
    connect(page, &QWebEnginePage::lifecycleStateChanged, &loop,
            [&loop](QWebEnginePage::LifecycleState state) {
                if (state == QWebEnginePage::LifecycleState::Discarded)
                    loop.quit();
            });
    const WaitEnd end = runGuardedLoop(loop, m_timeout);
    if (end == WaitEnd::Destroyed)
        return std::nullopt;
    // Only the renderer that was asked and is still showing the same document is stuck; one that
    // replaced it meanwhile (a navigation to another site) is left alone.
    if (end == WaitEnd::TimedOut && !answer->arrived &&
        m_page->renderProcessPid() == askedRenderer && m_documentNumber == askedDocument)
        endUnresponsiveRenderer();
    if (!answer->arrived)
        return std::nullopt;
    return answer->value;
}

WebView::WaitEnd WebView::runGuardedLoop(QEventLoop& loop, std::chrono::milliseconds limit)
{
    QPointer<WebView> self(this);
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

    m_waiting = true;
    pump.start();
    deadline.start(limit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!self)
        return WaitEnd::Destroyed;
    m_waiting = false;
    if (!m_deferredEvents.empty())
        QMetaObject::invokeMethod(this, &WebView::raiseDeferredEvents, Qt::QueuedConnection);
    return timedOut ? WaitEnd::TimedOut : WaitEnd::Quit;
}

// A renderer that did not answer in time is stuck (a page script in an endless loop, say). It
// would stall every later question and even the next load, so it is ended; the next load starts
// a fresh one. The end is awaited, and its news is told apart from a fresh renderer's.
void WebView::endUnresponsiveRenderer()
{
    m_rendererGone = true;
    const qint64 pid = m_page->renderProcessPid();
    if (pid <= 0)
        return;
    QEventLoop loop;
    connect(m_page.get(), &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
    m_endedDuringDocument = m_documentNumber;
    terminateProcess(pid);
    runGuardedLoop(loop, kRendererEndGrace);
}

void WebView::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    const QString url = info.url().toString();
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_rendererGone = false; // a load after a renderer's end runs in a new one
        ++m_documentNumber;
        raise([this, url] { emit DocumentBegin(url); });
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        raise([this, url] { emit DocumentComplete(url); });
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        // The error text is meaningful only for a failed load.
        const int code = info.errorCode();
        if (code == kNetAborted)
            break;
        const QString message = loadErrorText(info.errorDomain(), code, info.errorString());
        raise([this, code, message] { emit Error(code, message); });
        break;
    }
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
}

// Quilmar shows pages; it saves nothing to disk. A file the engine cannot show is refused, and
// the user is told why nothing appeared.
void WebView::refuseDownload(QWebEngineDownloadRequest* download)
{
    const QString file = download->downloadFileName();
    download->cancel();
    const QString message =
        tr("Quilmar cannot show \"%1\", and it does not download files.").arg(file);
    raise([this, message] { emit Error(kDownloadRefused, message); });
}

void WebView::raise(std::function<void()> event)
{
    // Behind events still waiting to be raised, a new one waits too: the order stays the engine's.
    if (m_waiting || !m_deferredEvents.empty())
        m_deferredEvents.push_back(std::move(event));
    else
        event();
}

void WebView::raiseDeferredEvents()
{
    QPointer<WebView> self(this);
    // A wait in progress schedules the rest again when it ends.
    while (!m_waiting && !m_deferredEvents.empty()) {
        const std::function<void()> event = std::move(m_deferredEvents.front());
        m_deferredEvents.pop_front();
        event();
        if (!self)
            return;
    }
}

void WebView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_opened, true))
        raise([this] { emit Open(); });
}
