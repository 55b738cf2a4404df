#include "engine/WebView.h"

#include "engine/Asker.h"
#include "engine/GuardedPage.h"
#include "engine/GuardedWait.h"
#include "engine/HeldEvents.h"
#include "engine/LoadErrorText.h"
#include "engine/NotAnsweringMark.h"
#include "engine/RendererWatch.h"
#include "engine/ShiftRightClick.h"
#include "pagescripts/DocumentScripts.h"
#include "pagescripts/FieldScripts.h"

#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Chromium reports a navigation replaced by another one as aborted; that is not an error.
constexpr int kNetAborted = -3;
// The error number reported for a file that would only download (the engine's "blocked").
constexpr int kDownloadRefused = -20;
// The error number of a load that failed because its renderer ended.
constexpr int kRendererEnded = 0;

// How long the renderer of the page shown may take to answer when a new load starts; a busy page
// answers well within it.
constexpr std::chrono::milliseconds kHeldLoadDeadline{1500};

} // namespace

WebView::WebView(QWidget* parent)
    : QWidget(parent)
    , m_profile(std::make_unique<QWebEngineProfile>()) // no storage name: off the record
    , m_page(std::make_unique<GuardedPage>(m_profile.get()))
    , m_view(std::make_unique<QWebEngineView>())
    , m_events(std::make_unique<HeldEvents>())
    , m_renderer(std::make_unique<RendererWatch>(m_page.get()))
    , m_notAnswering(
          std::make_unique<NotAnsweringMark>(m_page.get(), [this] { return documentNumber(); }))
    , m_asker(std::make_unique<Asker>(m_page.get(), *m_renderer, *m_notAnswering))
    , m_wait(std::make_unique<GuardedWait>(*m_asker, DefaultEvaluationTimeout, *m_events,
                                           *m_renderer, *m_notAnswering))
{
    // A document whose renderer ended is not waited for: it will not answer again.
    connect(m_renderer.get(), &RendererWatch::ended, m_notAnswering.get(), &NotAnsweringMark::end);
    connect(m_notAnswering.get(), &NotAnsweringMark::stoppedAnswering, this,
            [this] { post(this, [this] { emit NotAnswering(); }); });
    connect(m_notAnswering.get(), &NotAnsweringMark::ended, this,
            [this] { post(this, [this] { emit NotAnsweringEnded(); }); });
    m_view->setPage(m_page.get());
    // PDF files show in the engine's own viewer instead of starting a download.
    m_page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    // A page may open a window only after the user's click (the engine's pop-up blocker); Quilmar
    // has one view, so the address goes there.
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    m_page->openInThisView = [this](const QUrl& url) {
        post(this, [this, url] { LoadURL(url.toString()); });
    };
    m_page->dialogDismissed = [this](const QString& kind, const QString& text) {
        post(this, [this, kind, text] { emit DialogDismissed(kind, text); });
    };
    connect(m_profile.get(), &QWebEngineProfile::downloadRequested, this, &WebView::refuseDownload);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view.get());
    setFocusProxy(m_view.get());

    // The element a right-click pressed on is kept as the press happens: by the time the program
    // asks what lies there, the page may have put another element in its place.
    QWebEngineScript rightPresses;
    rightPresses.setName(QStringLiteral("quilmar-right-presses"));
    rightPresses.setSourceCode(PageScripts::rightPressWatcher());
    rightPresses.setInjectionPoint(QWebEngineScript::DocumentCreation);
    rightPresses.setWorldId(QWebEngineScript::ApplicationWorld);
    rightPresses.setRunsOnSubFrames(true);
    m_page->scripts().insert(rightPresses);

    m_page->cancelNavigation = [this](const QUrl& url) {
        return CancelLoad && CancelLoad(url.toString());
    };
    // The engine asks for its menu from inside its own work; listeners hear of it only after
    // that has returned and outside any wait, so that they may ask the page what lies there.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view.get(), &QWidget::customContextMenuRequested, this, [this](QPoint position) {
        m_events->post(this, [this, position] { emit ContextMenuRequested(position); });
    });
    new ShiftRightClick(*m_view, [this](QPoint position) { // owned by the view
        m_events->post(this, [this, position] { emit ProgramMenuRequested(position); });
    });
    connect(m_page.get(), &QWebEnginePage::loadingChanged, this, &WebView::onLoadingChanged);
    connect(m_page.get(), &QWebEnginePage::loadProgress, this, [this](int percent) {
        const QString url = m_page->url().toString();
        m_events->deliver([this, url, percent] { emit DocumentProgressChanged(url, percent); });
    });
}

WebView::~WebView() = default;

void WebView::LoadURL(const QString& url)
{
    if (m_notAnswering->isSet())
        endStuckPage();
    m_page->load(QUrl(url));
    watchForHeldLoad(url);
}

// A renderer stuck in a page script holds every later load of its site, silently. A quick
// question tells: when the renderer that shows the page does not answer it in time, it is ended
// and the load starts again, in a fresh one.
void WebView::watchForHeldLoad(const QString& url)
{
    const quint64 load = ++m_loadNumber;
    const qint64 renderer = m_page->renderProcessPid();
    if (renderer <= 0 || !m_wait->canAnswer())
        return;
    m_asker->ask(m_asker->running(PageScripts::probe()), kHeldLoadDeadline,
                 Asker::OnTimeout::LeavePage, this,
                 [this, renderer, load, url](Asker::End end, const QVariant&) {
                     m_events->deliver([this, end, renderer, load, url] {
                         if (end != Asker::End::NotInTime || load != m_loadNumber ||
                             m_page->renderProcessPid() != renderer)
                             return;
                         QPointer<WebView> self(this);
                         endStuckPage();
                         if (self)
                             m_page->load(QUrl(url));
                     });
                 });
}

void WebView::endStuckPage()
{
    QPointer<WebView> self(this);
    m_wait->endRenderer();
    if (!self)
        return;
    const QString message = tr("The previous page was stopped because it did not answer.");
    m_events->deliver([this, message] { emit PageStopped(message); });
}

void WebView::Stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

bool WebView::notAnswering() const
{
    return m_notAnswering->isSet();
}

bool WebView::answersWithin(std::chrono::milliseconds limit)
{
    return m_wait->awaitAnswer(m_asker->running(PageScripts::probe()), limit);
}

void WebView::StopPage()
{
    m_wait->endRenderer();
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
    m_wait->setLimit(timeout);
}

quint64 WebView::documentNumber() const
{
    return m_asker->document();
}

PageAsker& WebView::asker() const
{
    return *m_asker;
}

void WebView::post(QObject* context, std::function<void()> work)
{
    m_events->post(context, std::move(work));
}

QWebEngineView* WebView::view() const
{
    return m_view.get();
}

QWebEnginePage* WebView::page() const
{
    return m_page.get();
}

void WebView::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    const QString url = info.url().toString();
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_asker->documentStarted();
        m_events->deliver([this, url] { emit DocumentBegin(url); });
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_events->deliver([this, url] { emit DocumentComplete(url); });
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        // The error text is meaningful only for a failed load.
        const int code = info.errorCode();
        // A load held by a renderer that the program ended fails as if the renderer had crashed;
        // the user already knows (they stopped it, or were told why it was stopped).
        if (code == kNetAborted || (code == kRendererEnded && m_renderer->lastEndWasOurs()))
            break;
        const QString message = loadErrorText(info.errorDomain(), code, info.errorString());
        m_events->deliver([this, code, message] { emit Error(code, message); });
        break;
    }
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_events->deliver([this, url] { emit DocumentStopped(url); });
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
    m_events->deliver([this, message] { emit Error(kDownloadRefused, message); });
}

void WebView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_opened, true))
        m_events->deliver([this] { emit Open(); });
}
