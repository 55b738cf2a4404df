// The HTML page on sources of one long line, as minified pages have: the time from the switch to
// the HTML page until its text area has painted, from the switch away until the next page has
// painted, and from a second switch with the same source, in the real window, for one line of
// 1 MB, 2 MB and 5 MB; on the 5 MB line, the longest the window stops answering on the first
// entry (html_5mib_block_ms, target at most 1,000). The text must stay whole; the cost should grow
// with the size, not with its square. Then, with the 5 MB page open and its text focused as a
// reader leaves it, the longest gap between the ticks of a 10 ms timer over 5 s: whatever repaints
// or lays out the whole text while nothing changes shows as a gap.
#include "engine/WebView.h"
#include "support/BenchWindow.h"
#include "window/HtmlTab.h"
#include "window/MainWindow.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 3;

// A page whose whole source is one line: a script holding `bytes` letters of data.
QString oneLinePage(qsizetype bytes)
{
    QString data(bytes, u'a');
    for (qsizetype i = 0; i < bytes; ++i)
        data[i] = QChar(char16_t(u'a' + i % 10));
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>One line"
                          "</title></head><body><script>var data=\"") +
           data + QStringLiteral("\";</script></body></html>");
}

struct Figures
{
    double shownMs = 0;
    double leftMs = 0;
    double againMs = 0;
    bool whole = false;
};

// The switch to the HTML page runs the source's fetch and fills the text area; the repaint makes
// the area lay out what it shows. Each run starts from an empty area, as after another page, and
// then leaves and enters once more with the same source.
Figures measure(MainWindow& window, qsizetype bytes)
{
    std::vector<double> shown;
    std::vector<double> left;
    std::vector<double> again;
    bool whole = true;
    QPlainTextEdit* text = window.page<HtmlTab>().HTMLText();
    window.Tabs()->setCurrentIndex(MainWindow::SettingsPage);
    for (int run = 0; run < kRuns; ++run) {
        text->clear();
        QElapsedTimer clock;
        clock.start();
        window.Tabs()->setCurrentIndex(MainWindow::HtmlPage);
        text->viewport()->repaint();
        shown.push_back(msSince(clock));
        whole = whole && text->toPlainText().size() > bytes;

        text->setFocus(); // as a reader who clicked into the text
        QCoreApplication::processEvents();
        clock.restart();
        window.Tabs()->setCurrentIndex(MainWindow::SettingsPage);
        window.repaint();
        left.push_back(msSince(clock));

        clock.restart();
        window.Tabs()->setCurrentIndex(MainWindow::HtmlPage);
        text->viewport()->repaint();
        again.push_back(msSince(clock));
        window.Tabs()->setCurrentIndex(MainWindow::SettingsPage);
    }
    window.Tabs()->setCurrentIndex(MainWindow::HtmlPage);
    return {median(shown), median(left), median(again), whole};
}

// Runs the event loop with a 10 ms timer ticking and `begin` called once from it, until
// `done(ms since begin returned)` says so; returns the longest gap between two ticks, in ms: how
// long the window did not answer.
double longestTickGap(const std::function<void()>& begin,
                      const std::function<bool(double sinceBegun)>& done)
{
    QEventLoop loop;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(10);
    QElapsedTimer clock;
    double last = 0;
    double longest = 0;
    double begunAt = -1;
    QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
        const double now = msSince(clock);
        longest = std::max(longest, now - last);
        last = now;
        if (begunAt >= 0 && done(now - begunAt))
            loop.quit();
    });
    QTimer::singleShot(50, &loop, [&] {
        begin();
        begunAt = msSince(clock);
    });
    clock.start();
    ticks.start();
    loop.exec();
    return longest;
}

// How long the window stops answering on the first entry to the HTML page on the page loaded:
// from just before the switch until a second after its text area painted.
double firstEntryBlock(MainWindow& window)
{
    return longestTickGap(
        [&] {
            window.Tabs()->setCurrentIndex(MainWindow::HtmlPage);
            window.page<HtmlTab>().HTMLText()->viewport()->repaint();
        },
        [](double sinceBegun) { return sinceBegun > 1000; });
}

// The longest gap between the ticks of a 10 ms timer over 5 s, in ms, with the HTML page open and
// its text focused; negative when the text could not take the focus.
double longestIdleGap(MainWindow& window)
{
    window.page<HtmlTab>().HTMLText()->setFocus();
    if (!QTest::qWaitFor([&] { return window.page<HtmlTab>().HTMLText()->hasFocus(); }))
        return -1;
    return longestTickGap([] {}, [](double sinceBegun) { return sinceBegun > 5000; });
}

} // namespace

int main(int argc, char* argv[])
{
    const auto app = benchApplication(argc, argv);
    const std::vector<qsizetype> sizes{1 << 20, 2 << 20, 5 << 20};
    std::vector<Figures> figures;
    double idleGapMs = -1;
    double firstEntryBlockMs = -1;
    int status = 0;
    {
        BenchWindow bench;
        MainWindow& window = bench.window();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            std::fprintf(stderr, "the window did not become active\n");
            return 1;
        }
        for (qsizetype bytes : sizes) {
            window.Tabs()->setCurrentIndex(MainWindow::WebsitePage);
            if (!bench.openPage(QStringLiteral("line-%1.html").arg(bytes), oneLinePage(bytes)))
                return 1;
            if (bytes == sizes.back()) {
                window.Tabs()->setCurrentIndex(MainWindow::SettingsPage);
                window.page<HtmlTab>().HTMLText()->clear(); // as after another page
                firstEntryBlockMs = firstEntryBlock(window);
                std::printf("one line of 5 MiB, first entry: longest gap of a 10 ms timer %.0f "
                            "ms\n",
                            firstEntryBlockMs);
            }
            figures.push_back(measure(window, bytes));
            const Figures& last = figures.back();
            std::printf("one line of %lld MiB: HTML page shown in %.0f ms, left in %.0f ms, "
                        "shown again in %.0f ms (median of %d)%s\n",
                        static_cast<long long>(bytes >> 20), last.shownMs, last.leftMs,
                        last.againMs, kRuns, last.whole ? "" : "  TEXT NOT WHOLE");
            std::fflush(stdout);
            if (!figures.back().whole)
                status = 1;
        }
        idleGapMs = longestIdleGap(window);
        std::printf("one line of 5 MiB, open and idle for 5 s: longest gap of a 10 ms timer %.0f "
                    "ms\n",
                    idleGapMs);
        if (idleGapMs < 0)
            status = 1;
    }
    std::printf("RESULT html_1mib_ms=%.0f html_2mib_ms=%.0f html_5mib_ms=%.0f "
                "html_5mib_per_1mib=%.2f leave_5mib_ms=%.0f again_5mib_ms=%.0f "
                "idle_stall_ms=%.0f html_5mib_block_ms=%.0f\n",
                figures[0].shownMs, figures[1].shownMs, figures[2].shownMs,
                figures[2].shownMs / figures[0].shownMs, figures[2].leftMs, figures[2].againMs,
                idleGapMs, firstEntryBlockMs);
    return status;
}
