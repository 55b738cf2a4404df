// Measures Check on the Script page against the switch to Forms & Fields, in the real window on
// the page of 5,000 fields and 20,000 options, with a script of 200 steps: set steps by name
// and by position, list steps, and a few that fail. Both are timed in every run, one after the
// other, so that both see the same load on a shared machine. Check includes its discovery. Then
// the first Check right after a page of 50,000 fields loaded, against the first switch to Forms &
// Fields right after it loaded (first_check_50k_ratio).
#include "engine/WebView.h"
#include "script/ScriptCheck.h"
#include "script/ScriptReader.h"
#include "support/BenchWindow.h"
#include "support/CheckSteps.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QWebEnginePage>

#include <cstdio>
#include <vector>

namespace {

constexpr int kSteps = 200;
constexpr int kRuns = 5;
constexpr int kFirstRounds = 3;
constexpr PageShape kVastForms{500, 100, 500, 25, 100}; // 50,000 elements, 200,000 options

struct Figures
{
    double check = 0;
    double tabSwitch = 0;
    double rules = 0; // the check's rules alone, on the records
    QString summary;
};

Figures measure(MainWindow& window)
{
    QTabWidget* tabs = window.Tabs();
    auto* checkButton = window.findChild<QPushButton*>(QStringLiteral("CheckScriptButton"));
    auto* status = window.findChild<QLabel*>(QStringLiteral("ScriptStatus"));
    auto* scriptTab = &window.page<ScriptTab>();
    // Warms up both, and leaves the list as full as it stays.
    tabs->setCurrentIndex(MainWindow::FormsPage);
    tabs->setCurrentIndex(MainWindow::ScriptPage);
    checkButton->click();

    std::vector<double> check;
    std::vector<double> tabSwitch;
    for (int run = 0; run < kRuns; ++run) {
        tabs->setCurrentIndex(MainWindow::ScriptPage);
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        checkButton->click();
        check.push_back(msSince(clock));

        // The switch right after Check shows Check's list; the one after that asks the page.
        tabs->setCurrentIndex(MainWindow::FormsPage);
        tabs->setCurrentIndex(MainWindow::SettingsPage);
        QCoreApplication::processEvents();
        clock.restart();
        tabs->setCurrentIndex(MainWindow::FormsPage);
        tabSwitch.push_back(msSince(clock));
    }
    Figures figures;
    figures.check = median(check);
    figures.tabSwitch = median(tabSwitch);
    figures.summary = status->text();
    const QString shown = window.web()->page()->url().toString();
    std::vector<double> rules;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        (void)checkScript(scriptTab->script(), window.page<FormsTab>().forms(), {}, shown, {});
        rules.push_back(msSince(clock));
    }
    figures.rules = median(rules);
    return figures;
}

// The first Check right after a page of 50,000 fields and 200,000 options loaded, against the
// first switch to Forms & Fields right after the same page loaded, each on a fresh load, in
// alternating rounds. Milliseconds per round; empty when the page did not load.
struct FirstVisits
{
    std::vector<double> check;
    std::vector<double> tabSwitch;
};

FirstVisits measureFirstVisits(MainWindow& window, const QUrl& page)
{
    QTabWidget* tabs = window.Tabs();
    auto* checkButton = window.findChild<QPushButton*>(QStringLiteral("CheckScriptButton"));
    const auto freshLoad = [&] {
        tabs->setCurrentIndex(MainWindow::WebsitePage);
        return loadPage(*window.web(), page);
    };
    const auto firstSwitch = [&] {
        QElapsedTimer clock;
        clock.start();
        tabs->setCurrentIndex(MainWindow::FormsPage);
        return msSince(clock);
    };
    const auto firstCheck = [&] {
        tabs->setCurrentIndex(MainWindow::ScriptPage); // the Script page asks the page nothing
        QElapsedTimer clock;
        clock.start();
        checkButton->click();
        return msSince(clock);
    };
    // The rounds alternate which goes first: a load after a large document weighs on what follows.
    FirstVisits visits;
    for (int round = 0; round < kFirstRounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            if (!freshLoad())
                return {};
            if ((turn == 0) == (round % 2 == 0))
                visits.tabSwitch.push_back(firstSwitch());
            else
                visits.check.push_back(firstCheck());
        }
    }
    return visits;
}

} // namespace

int main(int argc, char* argv[])
{
    const auto app = benchApplication(argc, argv);
    BenchWindow bench;
    MainWindow& window = bench.window();
    if (!bench.openPage(QStringLiteral("huge.html"), formsPage(kHugeForms)))
        return 1;
    int status = 0;
    const ReadScript read = readScript(checkSteps(kHugeForms, kSteps));
    window.page<ScriptTab>().document().append(read.rows);

    const Figures figures = measure(window);
    const QString expected = QStringLiteral("%1 steps on this page: ").arg(kSteps);
    if (read.rows.size() != std::size_t(kSteps) || !figures.summary.startsWith(expected) ||
        !figures.summary.endsWith(QStringLiteral(", 4 fails"))) {
        std::fprintf(stderr, "unexpected check: %s\n", qPrintable(figures.summary));
        status = 1;
    }
    std::printf("5,000 fields, 20,000 options, %d steps (median of %d): Check %.2f ms, switch "
                "to Forms & Fields %.2f ms; the rules alone %.2f ms\n",
                kSteps, kRuns, figures.check, figures.tabSwitch, figures.rules);
    std::printf("%s\n", qPrintable(figures.summary));
    std::fflush(stdout);

    const QString vast = bench.scratchPath(QStringLiteral("vast.html"));
    const FirstVisits first = writePage(vast, formsPage(kVastForms))
                                  ? measureFirstVisits(window, QUrl::fromLocalFile(vast))
                                  : FirstVisits{};
    if (first.check.empty()) {
        std::fprintf(stderr, "the page of 50,000 fields did not load\n");
        return 1;
    }
    std::printf("50,000 fields, 200,000 options, right after loading (each on a fresh load):\n");
    for (std::size_t round = 0; round < first.check.size(); ++round)
        std::printf("  round %zu: first Check %.0f ms, first switch to Forms & Fields %.0f ms\n",
                    round + 1, first.check[round], first.tabSwitch[round]);
    std::printf("%s\n",
                qPrintable(window.findChild<QLabel*>(QStringLiteral("ScriptStatus"))->text()));
    std::printf("RESULT check_ratio=%.2f first_check_50k_ratio=%.2f\n",
                figures.check / figures.tabSwitch, median(first.check) / median(first.tabSwitch));
    return status;
}
