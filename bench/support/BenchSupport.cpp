/*
 * Supplies the benchmarks with timing, page loading, generated pages and memory figures, through
 * functions that share no state. A page usually goes from formsPage as text through writePage to a
 * file, which loadPage then loads while a local event loop keeps the program running. Memory comes
 * from the process's status file under /proc, so it needs Linux. The dialog overrides write to
 * stderr and return at once, so nothing waits for a click.
 */
#include "support/BenchSupport.h"

#include "engine/WebView.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>

// Sorts its own copy, so the caller's order stays. The list must not be empty, since an element is
// always read.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// An error or the timeout leaves the result false; the connections end with the local loop.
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

QString formsPage(const PageShape& shape)
{
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Large</title></head><body>\n";
    for (int f = 0; f < shape.forms; ++f) {
        out << "<form name=\"form" << f << "\" action=\"/submit" << f << "\" method=\"post\">\n";
        for (int e = 0; e < shape.elements; ++e) {
            // With kHugeForms, elements 0, 25, 50 and 75 of each form become lists: 50 forms x 4
            // lists x 100 options make 20,000. selectEvery must not be 0 unless selectForms is 0
            // too.
            if (f < shape.selectForms && e % shape.selectEvery == 0) {
                out << "<select name=\"pick" << e << "\">";
                for (int o = 0; o < shape.options; ++o)
                    out << "<option value=\"v" << o << "\">Option " << o << "</option>";
                out << "</select>\n";
            } else {
                out << "<input type=\"text\" name=\"field" << e << "\" value=\"value " << e
                    << "\">\n";
            }
        }
        out << "</form>\n";
    }
    out << "</body></html>\n";
    return html;
}

long long statusKiB(const QByteArray& field, qint64 pid)
{
    const QString process = pid == 0 ? QStringLiteral("self") : QString::number(pid);
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The colon keeps a field from matching a longer name that starts the same way. From "VmRSS:
    // 51200 kB" the number 51200 is returned.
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

UserDialogs::PageChoice QuietDialogs::askWaitForPage(QWidget*)
{
    std::fprintf(stderr, "the page did not answer in time; waiting on\n");
    return PageChoice::Wait;
}

void QuietDialogs::showNotice(QWidget*, const QString& message)
{
    std::fprintf(stderr, "notice: %s\n", qPrintable(message));
}
