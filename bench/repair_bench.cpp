// Measures Check with its fixes against Check without them, in the real window on a page of
// 5,000 fields whose script of 200 steps was made and checked before the page changed: a field
// inserted near the top, 20 fields renamed (their ids kept). With fixes: discovery, the page's
// facts and the check that scores the fields; without: the same discovery and the check by
// names alone. Both are timed in every run, in turns, so that both see the same load.
#include "engine/WebView.h"
#include "forms/FieldFacts.h"
#include "script/ScriptCheck.h"
#include "script/ScriptReader.h"
#include "support/BenchWindow.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QWebEnginePage>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSteps = 200;
constexpr int kRenamed = 20;
constexpr int kRuns = 5;

struct StepPlace
{
    int form;
    int field;
    bool list;
};

std::vector<StepPlace> stepPlaces()
{
    std::vector<StepPlace> places;
    for (int i = 0; i < kSteps; ++i) {
        const int field = (i * 13) % kHugeForms.elements;
        places.push_back({(i * 7) % kHugeForms.forms, field, field % kHugeForms.selectEvery == 0});
    }
    return places;
}

// Steps by name over the page's forms, lists among them, and every tenth by position.
QString scriptText()
{
    QString text;
    int i = 0;
    for (const StepPlace& place : stepPlaces()) {
        const QString form = QStringLiteral("\"form%1\"").arg(place.form);
        if (place.list) {
            text += QStringLiteral("QEV( \"WebView.SetFormSelectValue\" ; $WebViewerRef; %1; "
                                   "\"pick%2\"; \"v%3\" )\n")
                        .arg(form)
                        .arg(place.field)
                        .arg(i % kHugeForms.options);
        } else {
            const QString field = i % 10 == 9 ? QString::number(place.field)
                                              : QStringLiteral("\"field%1\"").arg(place.field);
            text += QStringLiteral(
                        "QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; %1; %2; \"x\" )\n")
                        .arg(form, field);
        }
        ++i;
    }
    return text;
}

// The large page with an id on every field, as real forms have them; `changed`: with a field
// inserted second in the first form, and the first 20 text fields the steps name renamed.
QString page(bool changed)
{
    std::vector<std::pair<int, int>> renamed;
    int i = 0;
    for (const StepPlace& place : stepPlaces()) {
        const bool byName = i++ % 10 != 9;
        const std::pair<int, int> at{place.form, place.field};
        if (!place.list && byName && int(renamed.size()) < kRenamed &&
            std::find(renamed.begin(), renamed.end(), at) == renamed.end())
            renamed.push_back(at);
    }
    const QRegularExpression formLine(QStringLiteral("^<form name=\"form(\\d+)\""));
    const QRegularExpression fieldName(QStringLiteral("name=\"(field|pick)(\\d+)\""));
    QStringList lines = formsPage(kHugeForms).split(u'\n');
    int form = -1;
    for (int at = 0; at < lines.size(); ++at) {
        QString& line = lines[at];
        if (const auto match = formLine.match(line); match.hasMatch()) {
            form = match.captured(1).toInt();
            continue;
        }
        const auto match = fieldName.match(line);
        if (!match.hasMatch())
            continue;
        const int field = match.captured(2).toInt();
        line.insert(match.capturedEnd(), QStringLiteral(" id=\"f%1-%2\"").arg(form).arg(field));
        if (!changed)
            continue;
        if (std::find(renamed.begin(), renamed.end(), std::pair{form, field}) != renamed.end())
            line.replace(match.capturedStart(), match.capturedLength(),
                         QStringLiteral("name=\"renamed%1\"").arg(field));
        if (form == 0 && field == 0)
            line += QStringLiteral("\n<input type=\"text\" name=\"inserted\" id=\"inserted\">");
    }
    return lines.join(u'\n');
}

struct Figures
{
    std::vector<double> withFixes;
    std::vector<double> withoutFixes;
    QString summary;
    int fixes = 0;
};

Figures measure(MainWindow& window)
{
    FormsTab& formsTab = window.page<FormsTab>();
    const Script& script = window.page<ScriptTab>().script();
    const QString shown = window.web()->page()->url().toString();
    Figures figures;
    for (int run = 0; run < kRuns + 1; ++run) { // the first run warms up
        for (int turn = 0; turn < 2; ++turn) {
            QElapsedTimer clock;
            clock.start();
            if ((turn == 0) == (run % 2 == 0)) {
                if (!formsTab.listAhead())
                    return {};
                const PageFacts facts = askPageFacts(*window.web(), formsTab.forms());
                const ScriptCheck check = checkScript(script, formsTab.forms(), facts, shown, {});
                const double ms = msSince(clock);
                if (run > 0)
                    figures.withFixes.push_back(ms);
                figures.summary = check.summary;
                figures.fixes = int(std::count_if(check.fixes.begin(), check.fixes.end(),
                                                  [](const auto& fix) { return fix.has_value(); }));
            } else {
                if (!formsTab.listAhead())
                    return {};
                (void)checkScript(script, formsTab.forms(), {}, shown, {});
                const double ms = msSince(clock);
                if (run > 0)
                    figures.withoutFixes.push_back(ms);
            }
        }
    }
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    const auto app = benchApplication(argc, argv);
    BenchWindow bench;
    MainWindow& window = bench.window();
    if (!bench.openPage(QStringLiteral("before.html"), page(false)))
        return 1;
    const ReadScript read = readScript(scriptText());
    ScriptTab& scriptTab = window.page<ScriptTab>();
    scriptTab.document().append(read.rows);
    // Checked on the page it was made on, the script keeps what each step saw.
    window.Tabs()->setCurrentIndex(MainWindow::ScriptPage);
    scriptTab.CheckScriptButton()->click();
    const QString before = scriptTab.ScriptStatus()->text();
    const auto seen =
        std::count_if(scriptTab.script().rows().begin(), scriptTab.script().rows().end(),
                      [](const ScriptRow& row) { return std::get<StepRow>(row).seen.has_value(); });

    const QString changed = bench.scratchPath(QStringLiteral("changed.html"));
    if (!writePage(changed, page(true)) || !loadPage(*window.web(), QUrl::fromLocalFile(changed))) {
        std::fprintf(stderr, "the changed page did not load\n");
        return 1;
    }
    const Figures figures = measure(window);
    if (figures.withFixes.empty()) {
        std::fprintf(stderr, "the page did not answer\n");
        return 1;
    }
    std::printf("before the change: %s (%lld steps kept what they saw)\n", qPrintable(before),
                static_cast<long long>(seen));
    std::printf("after: %s; %d fixes offered\n", qPrintable(figures.summary), figures.fixes);
    std::printf("5,000 fields, %d steps (median of %d): Check with fixes %.1f ms, without %.1f "
                "ms\n",
                kSteps, kRuns, median(figures.withFixes), median(figures.withoutFixes));
    std::printf("RESULT repair_ratio=%.2f\n",
                median(figures.withFixes) / median(figures.withoutFixes));
    return 0;
}
