#include "PageLoad.h"

#include "engine/WebView.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

QUrl fixtureUrl(const QString& name)
{
    return QUrl::fromLocalFile(QDir(QStringLiteral(QUILMAR_FIXTURES)).absoluteFilePath(name));
}

bool loadPage(WebView& web, const QUrl& url, int timeoutMs)
{
    QSignalSpy complete(&web, &WebView::DocumentComplete);
    QSignalSpy failed(&web, &WebView::Error);
    web.LoadURL(url.toString());
    const bool ended =
        QTest::qWaitFor([&] { return !complete.isEmpty() || !failed.isEmpty(); }, timeoutMs);
    return ended && !complete.isEmpty();
}
