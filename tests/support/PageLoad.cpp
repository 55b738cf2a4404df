/*
 * Loads pages, ends their renderer and runs scripts in them, each time waiting with a bound until
 * the page shows the result.
 */
#include "PageLoad.h"

#include "engine/WebView.h"
#include "support/Waits.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <csignal>
#include <memory>
#include <optional>

QUrl fixtureUrl(const QString& name)
{
    return QUrl::fromLocalFile(QDir(QStringLiteral(QUILMAR_FIXTURES)).absoluteFilePath(name));
}

bool loadPage(WebView& web, const QUrl& url, int timeoutMs)
{
    // Both spies exist before the load starts, so a signal that comes at once is not missed.
    QSignalSpy complete(&web, &WebView::DocumentComplete);
    QSignalSpy failed(&web, &WebView::Error);
    web.LoadURL(url.toString());
    const bool ended =
        Waits::waitUntil([&] { return !complete.isEmpty() || !failed.isEmpty(); }, timeoutMs);
    return ended && !complete.isEmpty();
}

bool killRenderer(WebView& web)
{
    const qint64 pid = web.page()->renderProcessPid();
    // A pid of 0 would make kill signal the test's own process group.
    if (pid <= 0)
        return false;
    QSignalSpy died(web.page(), &QWebEnginePage::renderProcessTerminated);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    return died.wait(10000);
}

bool startPageScript(WebView& web, const QString& body)
{
    const QString inIt = QStringLiteral("in its script");
    // The timer lets this evaluation return 'set' before the body blocks the page. Both arguments
    // are filled in together, so a "%1" inside the body stays as it is.
    const QString script =
        QStringLiteral("setTimeout(function () { document.title = '%1'; %2 }, 0); return 'set'")
            .arg(inIt, body);
    return web.EvaluateJavaScriptQEV(script) == QStringLiteral("set") &&
           Waits::waitUntil([&] { return web.page()->title() == inIt; });
}

QString answerInProgramWorld(QWebEnginePage* page, const QString& source)
{
    // The callback shares ownership, so an answer after the timeout still has a place to go.
    auto answer = std::make_shared<std::optional<QString>>();
    page->runJavaScript(source, QWebEngineScript::ApplicationWorld,
                        [answer](const QVariant& result) { *answer = result.toString(); });
    return Waits::waitUntil([answer] { return answer->has_value(); }, 10000) ? **answer : QString();
}
