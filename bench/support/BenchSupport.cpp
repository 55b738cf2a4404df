#include "support/BenchSupport.h"

#include "engine/WebView.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

bool loadPage(WebView& web, const QUrl& url)
{
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&web, &WebView::DocumentComplete, &loop, [&] {
        ok = true;
        loop.quit();
    });
    QObject::connect(&web, &WebView::Error, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    web.LoadURL(url.toString());
    loop.exec();
    return ok;
}

bool writePage(const QString& path, const QString& html)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(html.toUtf8()) >= 0;
}

long long statusKiB(const QByteArray& field, qint64 pid)
{
    const QString process = pid == 0 ? QStringLiteral("self") : QString::number(pid);
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray label = field + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(label))
            return line.mid(label.size()).trimmed().split(' ').constFirst().toLongLong();
    }
    return 0;
}

void QuietDialogs::showLoadError(QWidget*, const QString& message)
{
    std::fprintf(stderr, "load error: %s\n", qPrintable(message));
}
