// The HTML page on sources of one long line, as minified pages have: the time from the switch to
// the HTML page until its text area has painted, in the real window, for one line of 1 MB, 2 MB
// and 5 MB. The text must stay whole; the cost should grow with the size, not with its square.
#include "app/App.h"
#include "engine/WebView.h"
#include "prefs/Prefs.h"
#include "support/BenchSupport.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 3;

// A page whose whole source is one line: a script holding `bytes` letters of data.
QByteArray oneLinePage(qsizetype bytes)
{
    QByteArray data(bytes, 'a');
    for (qsizetype i = 0; i < bytes; ++i)
        data[i] = char('a' + i % 10);
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>One line</title></head>"
           "<body><script>var data=\"" +
           data + "\";</script></body></html>";
}

struct Figures
{
    double shownMs = 0;
    bool whole = false;
};

// The switch to the HTML page runs the source's fetch and fills the text area; the repaint makes
// the area lay out what it shows.
Figures measure(MainWindow& window, qsizetype bytes)
{
    std::vector<double> times;
    bool whole = true;
    for (int run = 0; run < kRuns; ++run) {
        window.Tabs()->setCurrentIndex(MainWindow::SettingsPage);
        QElapsedTimer clock;
        clock.start();
        window.Tabs()->setCurrentIndex(MainWindow::HtmlPage);
        window.HTMLText()->viewport()->repaint();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        whole = whole && window.HTMLText()->toPlainText().size() > bytes;
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], whole};
}

} // namespace

int main(int argc, char* argv[])
{
    App::prepareProcess();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The user's real preference file and history are never touched.
    QStandardPaths::setTestModeEnabled(true);
    PrefsOpenAt(dir.filePath(QStringLiteral("Quilmar.pref")));

    const std::vector<qsizetype> sizes{1 << 20, 2 << 20, 5 << 20};
    std::vector<Figures> figures;
    int status = 0;
    {
        MainWindow window(App::windowSetup());
        window.setDialogs(std::make_unique<QuietDialogs>());
        window.show();
        window.Event_Open();
        for (qsizetype bytes : sizes) {
            const QString path = dir.filePath(QStringLiteral("line-%1.html").arg(bytes));
            QFile page(path);
            if (!page.open(QIODevice::WriteOnly) || page.write(oneLinePage(bytes)) < bytes) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
            page.close();
            window.Tabs()->setCurrentIndex(MainWindow::WebsitePage);
            if (!loadPage(*window.web(), QUrl::fromLocalFile(path))) {
                std::fprintf(stderr, "the page of %lld bytes did not load\n",
                             static_cast<long long>(bytes));
                return 1;
            }
            figures.push_back(measure(window, bytes));
            std::printf("one line of %lld MiB: HTML page shown in %.0f ms (median of %d)%s\n",
                        static_cast<long long>(bytes >> 20), figures.back().shownMs, kRuns,
                        figures.back().whole ? "" : "  TEXT NOT WHOLE");
            std::fflush(stdout);
            if (!figures.back().whole)
                status = 1;
        }
    }
    PrefsClose();
    std::printf("RESULT html_1mib_ms=%.0f html_2mib_ms=%.0f html_5mib_ms=%.0f "
                "html_5mib_per_1mib=%.2f\n",
                figures[0].shownMs, figures[1].shownMs, figures[2].shownMs,
                figures[2].shownMs / figures[0].shownMs);
    return status;
}
