// Measures what recording costs while the user types: 200 keystrokes into a text field of a page
// with 1,000 fields, on a view whose page the recorder records and on one without a recorder,
// in alternating rounds, each after both renderers have settled. Then, for the record, how long
// leaving the field takes to become a step. Last, one change on a form of 50,000 fields: an option
// picked with the keyboard in a select list at the form's end, until the page has laid the change
// out and answers, recording on against off.
#include "engine/WebView.h"
#include "recorder/Recorder.h"
#include "support/BenchWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kForms = 10;
constexpr int kFieldsPerForm = 100;
constexpr int kKeystrokes = 200;
constexpr int kRounds = 9;
constexpr int kBigFormFields = 50000; // the select list last among them
constexpr int kChangeRounds = 15;
constexpr int kSettleLimitMs = 20000;

// The page tells in its title when the field holds every character typed.
QString page()
{
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>ready</title>"
           "<style>body{margin:0} input{display:block;width:200px;height:20px}</style></head>"
           "<body>\n";
    for (int f = 0; f < kForms; ++f) {
        out << "<form name=\"form" << f << "\">";
        for (int e = 0; e < kFieldsPerForm; ++e)
            out << "<input type=\"text\" name=\"field" << e << "\">";
        out << "</form>\n";
    }
    out << "<script>document.addEventListener('input', function (event) {"
           "if (event.target.value.length === "
        << kKeystrokes << ") document.title = 'typed'; });</script></body></html>\n";
    return html;
}

// One form of 49,999 text fields and, last, a select list of two options.
QString bigFormPage()
{
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>big form</title></head>"
           "<body><form name=\"big\">";
    for (int e = 0; e < kBigFormFields - 1; ++e)
        out << "<input type=\"text\" name=\"field" << e << "\">";
    out << "<select id=\"choice\" name=\"choice\"><option value=\"a\">a</option>"
           "<option value=\"b\">b</option></select></form></body></html>\n";
    return html;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

bool load(WebView& web, const QUrl& url)
{
    bool finished = false;
    bool ok = false;
    QObject::connect(web.page(), &QWebEnginePage::loadFinished, &web, [&](bool success) {
        finished = true;
        ok = success;
    });
    web.LoadURL(url.toString());
    return waitFor([&] { return finished; }, 120000) && ok; // a form of 50,000 fields is slow
}

void sendKey(QWidget* surface, int key, const QString& text)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(surface, &event);
    }
}

void clickFirstField(WebView& web)
{
    QWidget* surface = web.view()->focusProxy();
    const QPointF at(20, 10);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
    }
}

// One round: an empty first field, 200 keys, until the page has them all. Milliseconds, or a
// negative figure when the page did not get them.
double typingRound(WebView& web)
{
    web.EvaluateJavaScriptQEV(QStringLiteral(
        "document.forms[0].elements[0].value = ''; document.title = 'ready'; return 1;"));
    web.activateWindow();
    clickFirstField(web);
    const QString focused =
        QStringLiteral("return document.activeElement === document.forms[0].elements[0];");
    if (!waitFor([&] { return web.EvaluateJavaScriptQEV(focused) == QLatin1StringView("true"); }))
        return -1;
    QWidget* surface = web.view()->focusProxy();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kKeystrokes; ++i)
        sendKey(surface, Qt::Key_A + i % 26, QString(QChar(u'a' + i % 26)));
    if (!waitFor([&] { return web.page()->title() == QLatin1StringView("typed"); }))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

// One change: the select list focused on its first option, the down key, until the page answers
// that the second one is chosen. Milliseconds, or a negative figure when it never does.
double changeRound(WebView& web)
{
    web.EvaluateJavaScriptQEV(
        QStringLiteral("var choice = document.getElementById('choice');"
                       "choice.selectedIndex = 0; choice.focus(); return 1;"));
    web.activateWindow();
    const QString focused =
        QStringLiteral("return document.activeElement === document.getElementById('choice');");
    if (!waitFor([&] { return web.EvaluateJavaScriptQEV(focused) == QLatin1StringView("true"); }))
        return -1;
    // The change shows once the page has laid it out: on a form of 50,000 fields that takes up to
    // seconds, and a question that only read the choice was answered before that or after it,
    // depending on which came first in the page's queue.
    const QString chosen = QStringLiteral("var choice = document.getElementById('choice');"
                                          "choice.getBoundingClientRect();"
                                          "return choice.selectedIndex;");
    QElapsedTimer timer;
    timer.start();
    sendKey(web.view()->focusProxy(), Qt::Key_Down, QString());
    if (!waitFor([&] { return web.EvaluateJavaScriptQEV(chosen) == QLatin1StringView("1"); }))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

// The processor time a process has used so far, in clock ticks; -1 when it is gone.
long long cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Waits until each renderer of `pids` used at most 2 % of a processor over 250 ms, up to
// kSettleLimitMs; false when one did not.
bool enginesSettled(const std::vector<qint64>& pids)
{
    constexpr int kWindowMs = 250;
    const long long ticksPerWindow = sysconf(_SC_CLK_TCK) * kWindowMs / 1000;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kSettleLimitMs) {
        std::vector<long long> before;
        for (qint64 pid : pids)
            before.push_back(cpuTicks(pid));
        QElapsedTimer window;
        window.start();
        waitFor([&] { return window.elapsed() >= kWindowMs; });
        bool quiet = true;
        for (std::size_t i = 0; i < pids.size(); ++i)
            quiet = quiet && (cpuTicks(pids[i]) - before[i]) * 50 <= ticksPerWindow;
        if (quiet)
            return true;
    }
    return false;
}

// "least – most" of `values`.
QString spread(const std::vector<double>& values)
{
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("%1 \u2013 %2").arg(*least, 0, 'f', 2).arg(*most, 0, 'f', 2);
}

} // namespace

int main(int argc, char* argv[])
{
    const auto app = benchApplication(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fields.html"));
    if (!writePage(path, page()))
        return 1;

    WebView off;
    WebView on;
    ScriptDocument script;
    Recorder recorder(script, on.page());
    recorder.setRecording(true);
    for (WebView* web : {&off, &on}) {
        web->resize(400, 300);
        web->show();
        if (!load(*web, QUrl::fromLocalFile(path))) {
            std::fprintf(stderr, "the generated page did not load\n");
            return 1;
        }
    }

    // Before each round both renderers must have settled: a renderer still busy with what came
    // before (laying out a page of 50,000 fields after its load, its collector afterwards) takes
    // the processor from the other on a small machine, and delays its own answers by seconds.
    // The rounds alternate which view goes first.
    std::vector<double> settleMs;
    const auto settle = [&] {
        QElapsedTimer clock;
        clock.start();
        if (!enginesSettled({off.page()->renderProcessPid(), on.page()->renderProcessPid()}))
            std::printf("(the renderers did not settle within %d s)\n", kSettleLimitMs / 1000);
        settleMs.push_back(msSince(clock));
    };
    std::vector<double> offMs;
    std::vector<double> onMs;
    for (int round = 0; round < kRounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            settle();
            if ((turn == 0) == (round % 2 == 0))
                offMs.push_back(typingRound(off));
            else
                onMs.push_back(typingRound(on));
        }
        if (offMs.back() < 0 || onMs.back() < 0) {
            std::fprintf(stderr, "the page did not receive every keystroke\n");
            return 1;
        }
    }

    // Leaving the field: the change travels to the program and becomes a step.
    bool stepped = false;
    QObject::connect(&script, &ScriptDocument::rowsChanged, &recorder, [&] { stepped = true; });
    QElapsedTimer leave;
    leave.start();
    sendKey(on.view()->focusProxy(), Qt::Key_Tab, QString());
    const bool arrived = waitFor([&] { return stepped; });
    const double stepMs = leave.nsecsElapsed() / 1e6;

    // The change on the big form; each round on the recorded view waits for its step, untimed.
    const QString bigPath = dir.filePath(QStringLiteral("big-form.html"));
    if (!writePage(bigPath, bigFormPage()))
        return 1;
    for (WebView* web : {&off, &on}) {
        if (!load(*web, QUrl::fromLocalFile(bigPath))) {
            std::fprintf(stderr, "the big form did not load\n");
            return 1;
        }
    }
    int reports = 0;
    QObject::connect(&script, &ScriptDocument::rowsChanged, &recorder, [&] { ++reports; });
    std::vector<double> changeOffMs;
    std::vector<double> changeOnMs;
    // The first round is not timed: the listener reads a form once per structure of the page,
    // and what is measured is a change on a page that stands still; each change after the
    // renderers settled, as each typing round.
    for (int round = 0; round <= kChangeRounds; ++round) {
        double offRound = 0;
        double onRound = 0;
        const int reportsBefore = reports;
        for (int turn = 0; turn < 2; ++turn) {
            settle();
            if ((turn == 0) == (round % 2 == 0))
                offRound = changeRound(off);
            else
                onRound = changeRound(on);
        }
        if (offRound < 0 || onRound < 0 || !waitFor([&] { return reports > reportsBefore; })) {
            std::fprintf(stderr, "the select list's change did not arrive\n");
            return 1;
        }
        if (round > 0) {
            changeOffMs.push_back(offRound);
            changeOnMs.push_back(onRound);
        }
    }

    const double offMedian = median(offMs);
    const double onMedian = median(onMs);
    std::printf("page: %d fields; %d keystrokes per round, median of %d rounds\n",
                kForms * kFieldsPerForm, kKeystrokes, kRounds);
    std::printf("recording off: %.1f ms (%.3f ms per keystroke; rounds %s)\n", offMedian,
                offMedian / kKeystrokes, qPrintable(spread(offMs)));
    std::printf("recording on:  %.1f ms (%.3f ms per keystroke; rounds %s)\n", onMedian,
                onMedian / kKeystrokes, qPrintable(spread(onMs)));
    if (arrived)
        std::printf("leaving the field to its step: %.1f ms\n", stepMs);
    else
        std::printf("leaving the field gave no step\n");
    const double changeOffMedian = median(changeOffMs);
    const double changeOnMedian = median(changeOnMs);
    std::vector<double> ratios;
    for (std::size_t round = 0; round < changeOnMs.size(); ++round)
        ratios.push_back(changeOnMs[round] / changeOffMs[round]);
    std::printf("a change on a form of %d fields, median of %d rounds: recording off %.1f ms "
                "(%s), on %.1f ms (%s)\n",
                kBigFormFields, kChangeRounds, changeOffMedian, qPrintable(spread(changeOffMs)),
                changeOnMedian, qPrintable(spread(changeOnMs)));
    std::printf("  on / off per round: %s\n", qPrintable(spread(ratios)));
    for (std::size_t round = 0; round < changeOnMs.size(); ++round)
        std::printf("    round %zu: off %.1f ms, on %.1f ms\n", round + 1, changeOffMs[round],
                    changeOnMs[round]);
    std::printf("  waiting for the renderers to settle before a change: %s ms\n",
                qPrintable(spread(settleMs)));
    std::printf("RESULT typing_ratio=%.2f change_50k_ratio=%.2f\n", onMedian / offMedian,
                changeOnMedian / changeOffMedian);
    return arrived ? 0 : 1;
}
