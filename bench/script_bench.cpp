// Opens a script of 100,000 lines with File > Open Script... and pastes the same text with Paste
// Script, in the real window, each until the step list shows every row; a 10 ms timer runs
// meanwhile, and its longest gap tells how long the window did not answer. The same on 10,000
// lines says whether the work grows with the script (linear: a ratio of about 10). Last, reading
// 40,000 lines of what a step saw under one step against 20,000 (linear: 2).
#include "script/ScriptReader.h"
#include "support/BenchWindow.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

namespace {

// The dialogs of Open Script answered without showing: the file given, and yes to replacing.
class ScriptDialogs : public QuietDialogs
{
public:
    QString file;
    QStringList notices;

    void showNotice(QWidget*, const QString& message) override { notices.append(message); }
    QString chooseScriptFile(QWidget*, ScriptFileUse) override { return file; }
    bool askReplaceScript(QWidget*) override { return true; }
};

// Lines as a long recorded script has them: a page row now and then, set steps by name and by
// position, ticks, list values, clicks and a few variables.
QString scriptText(int lines)
{
    QString text;
    text.reserve(qsizetype(lines) * 90);
    for (int i = 0; i < lines; ++i) {
        const QString field = QStringLiteral("field%1").arg(i % 400);
        switch (i % 50 == 0 ? 5 : i % 5) {
        case 0:
            text += QStringLiteral("QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; "
                                   "\"signup\"; \"%1\"; \"value %2\" )\n")
                        .arg(field)
                        .arg(i);
            break;
        case 1:
            text += QStringLiteral("QEV( \"WebView.SetFormInputChecked\" ; $WebViewerRef; "
                                   "\"signup\"; %1; 1 )\n")
                        .arg(i % 400);
            break;
        case 2:
            text += QStringLiteral("QEV( \"WebView.SetFormSelectValue\" ; $WebViewerRef; "
                                   "\"signup\"; \"%1\"; $choice%2 )\n")
                        .arg(field)
                        .arg(i % 20);
            break;
        case 3:
            text +=
                QStringLiteral("QEV( \"WebView.GetFormInputValue\" ; $WebViewerRef; 0; \"%1\" )\n")
                    .arg(field);
            break;
        case 4:
            text += QStringLiteral("QEV( \"WebView.ClickInput\" ; $WebViewerRef; \"signup\"; "
                                   "\"send\" )\n");
            break;
        default:
            text += QStringLiteral("# Page: https://shop.test/checkout/step%1\n").arg(i / 50);
        }
    }
    return text;
}

struct Figures
{
    double ms = -1; // until the list showed every row; -1 when it did not
    double longestGap = 0;
};

// Runs `action` from the event loop and waits until the step list holds `rows` rows, with a
// 10 ms timer beating meanwhile.
Figures timed(QTreeWidget* list, int rows, const std::function<void()>& action)
{
    QEventLoop loop;
    QElapsedTimer clock;
    QElapsedTimer sinceBeat;
    Figures figures;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, &loop, [&] {
        figures.longestGap = std::max(figures.longestGap, msSince(sinceBeat));
        sinceBeat.restart();
        if (list->topLevelItemCount() == rows) {
            figures.ms = msSince(clock);
            loop.quit();
        }
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, &loop, [&] {
        clock.start();
        sinceBeat.start();
        beat.start(10);
        action();
    });
    loop.exec();
    return figures;
}

constexpr int kRuns = 3;

struct Run
{
    Figures open;
    Figures paste;
};

// The middle time of each over `kRuns` runs, one after the other, and the longest gap of any.
Run measure(BenchWindow& bench, ScriptDialogs& dialogs, int lines)
{
    MainWindow& window = bench.window();
    const QString text = scriptText(lines);
    dialogs.file = bench.scratchPath(QStringLiteral("script%1.txt").arg(lines));
    QFile file(dialogs.file);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return {};
    file.close();
    QTreeWidget* list = window.page<ScriptTab>().StepList();
    auto* clear = window.findChild<QPushButton*>(QStringLiteral("ClearScriptButton"));
    std::vector<double> open;
    std::vector<double> paste;
    Run run;
    for (int at = 0; at < kRuns; ++at) {
        clear->click();
        QCoreApplication::processEvents();
        const Figures opened = timed(list, lines, [&] { window.FileOpenScript()->trigger(); });
        clear->click();
        QCoreApplication::processEvents();
        QGuiApplication::clipboard()->setText(text);
        const Figures pasted =
            timed(list, lines, [&] { window.page<ScriptTab>().PasteScriptButton()->click(); });
        if (opened.ms < 0 || pasted.ms < 0)
            return {};
        open.push_back(opened.ms);
        paste.push_back(pasted.ms);
        run.open.longestGap = std::max(run.open.longestGap, opened.longestGap);
        run.paste.longestGap = std::max(run.paste.longestGap, pasted.longestGap);
    }
    run.open.ms = median(open);
    run.paste.ms = median(paste);
    return run;
}

// Reads a step with `lines` lines of what it saw under it, as a damaged or hostile file may hold
// them: the median time of reading it, in ms.
double readSeenLines(int lines)
{
    QString text = QStringLiteral(
        "QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"signup\"; \"email\"; \"a\" )\n");
    for (int i = 0; i < lines; ++i)
        text +=
            QStringLiteral("#   seen: form 0 \"signup\" \u00b7 field %1 \"email\" (text) \u00b7 "
                           "label \"E-mail\"\n")
                .arg(i);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        const ReadScript read = readScript(text);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (read.rows.size() != 1)
            return -1;
    }
    return median(times);
}

} // namespace

int main(int argc, char* argv[])
{
    const auto app = benchApplication(argc, argv);
    auto owned = std::make_unique<ScriptDialogs>();
    ScriptDialogs& dialogs = *owned;
    BenchWindow bench(std::move(owned));
    bench.window().Tabs()->setCurrentIndex(MainWindow::ScriptPage);

    const Run small = measure(bench, dialogs, 10000);
    const Run large = measure(bench, dialogs, 100000);
    const double seen20k = readSeenLines(20000);
    const double seen40k = readSeenLines(40000);
    int status = 0;
    if (small.open.ms < 0 || small.paste.ms < 0 || large.open.ms < 0 || large.paste.ms < 0 ||
        seen20k < 0 || seen40k < 0 || !dialogs.notices.isEmpty()) {
        std::fprintf(stderr, "the script did not show whole: %s\n",
                     qPrintable(dialogs.notices.join(QLatin1Char('\n'))));
        status = 1;
    }
    std::printf("median of %d; the longest gap of a 10 ms timer in any run in brackets\n", kRuns);
    std::printf("open 10,000 lines %.0f ms (longest gap %.0f ms), paste %.0f ms (%.0f ms)\n",
                small.open.ms, small.open.longestGap, small.paste.ms, small.paste.longestGap);
    std::printf("open 100,000 lines %.0f ms (longest gap %.0f ms), paste %.0f ms (%.0f ms)\n",
                large.open.ms, large.open.longestGap, large.paste.ms, large.paste.longestGap);
    std::printf("read a step with 20,000 lines of what it saw %.0f ms, with 40,000 %.0f ms\n",
                seen20k, seen40k);
    std::printf("RESULT open_100k_ms=%.0f paste_100k_ms=%.0f open_gap_ms=%.0f "
                "paste_gap_ms=%.0f open_100k_ratio=%.2f seen_40k_ratio=%.2f\n",
                large.open.ms, large.paste.ms, large.open.longestGap, large.paste.longestGap,
                large.open.ms / small.open.ms, seen40k / seen20k);
    return status;
}
