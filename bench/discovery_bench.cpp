// Measures form discovery on a large generated page in the real engine:
//   A  discovery as the program does it (one round trip per level),
//   B  the same questions with one round trip each,
//   C  the floor: one script that walks the page and returns every value at once.
// Then, in the real window: the switch to Forms & Fields (discovery and filling the list) against
// discovery alone, on that page and on one of 5,000 elements with 20,000 options; and the switch
// to Links on a page of 20,000 links. The 5,000-element page's discovery is set against its own
// floor, and a page ten times its size shows whether the switch grows with the page (set against
// how the engine's own floor grows) and whether memory comes back on the next visit.
#include "engine/WebView.h"
#include "forms/FormDiscovery.h"
#include "inventory/PageInventory.h"
#include "support/BenchWindow.h"
#include "support/FloorScript.h"
#include "window/FormsTab.h"
#include "window/LinksTab.h"
#include "window/MainWindow.h"

#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr PageShape kLarge{10, 100, 2, 10, 100}; // 1,000 elements, 2,000 options
constexpr PageShape kHuge = kHugeForms;
constexpr PageShape kVast{500, 100, 500, 25, 100}; // 50,000 elements, 200,000 options
constexpr int kForms = kLarge.forms;
constexpr int kLinks = 20000;

// Sends every script alone: what discovery costs without batching.
class OneAtATime : public ScriptEvaluator
{
public:
    explicit OneAtATime(ScriptEvaluator& inner)
        : m_inner(inner)
    {
    }
    QStringList evaluate(const QStringList& bodies) override
    {
        QStringList answers;
        answers.reserve(bodies.size());
        for (const QString& body : bodies)
            answers.append(m_inner.evaluate({body}).constFirst());
        return answers;
    }
    qsizetype questions = 0;

private:
    ScriptEvaluator& m_inner;
};

// Counts the questions discovery asks.
class Counting : public ScriptEvaluator
{
public:
    explicit Counting(ScriptEvaluator& inner)
        : m_inner(inner)
    {
    }
    QStringList evaluate(const QStringList& bodies) override
    {
        questions += bodies.size();
        return m_inner.evaluate(bodies);
    }
    qsizetype questions = 0;

private:
    ScriptEvaluator& m_inner;
};

double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(msSince(clock));
    }
    return median(times);
}

bool allFound(const FormList& forms, const PageShape& shape)
{
    return forms.size() == size_t(shape.forms) &&
           std::all_of(forms.begin(), forms.end(), [&](const std::shared_ptr<myForm>& form) {
               return form->inputs.size() == size_t(shape.elements);
           });
}

// One row per form, each expanded with one row per element.
bool listComplete(const QTreeWidget& list, const PageShape& shape)
{
    if (list.topLevelItemCount() != shape.forms)
        return false;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list.topLevelItem(i);
        if (!row->isExpanded() || row->childCount() != shape.elements)
            return false;
    }
    return true;
}

struct FormsFigures
{
    double floor = 0; // the reference script on the same page
    double discovery = 0;
    double tabSwitch = 0;      // until the switch returns: discovery, then the list refilled
    double tabSwitchShown = 0; // and until the list has been laid out and painted
    bool complete = false;
};

// Discovery alone and the switch to Forms & Fields, one after the other in every run, so that
// both see the same load on a shared machine. Settings runs no analysis: the place to switch
// away to.
FormsFigures measureForms(MainWindow& window, const PageShape& shape, int runs)
{
    QTabWidget* tabs = window.Tabs();
    tabs->setCurrentIndex(MainWindow::SettingsPage);
    tabs->setCurrentIndex(
        MainWindow::FormsPage); // warms up, and leaves the list as full as it stays
    FormsFigures figures;
    figures.complete = listComplete(*window.page<FormsTab>().List(), shape);
    std::vector<double> discovery;
    std::vector<double> tabSwitch;
    std::vector<double> shown;
    for (int run = 0; run < runs; ++run) {
        // Both start from the same state: the Settings page shown and the events of the
        // switch there handled.
        tabs->setCurrentIndex(MainWindow::SettingsPage);
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        {
            const FormList forms = discoverForms(*window.web());
            figures.complete = figures.complete && allFound(forms, shape);
        } // inside the timing, as the switch too releases the records it replaces
        discovery.push_back(msSince(clock));

        QCoreApplication::processEvents();
        clock.restart();
        tabs->setCurrentIndex(MainWindow::FormsPage);
        tabSwitch.push_back(msSince(clock));
        QCoreApplication::processEvents();
        shown.push_back(msSince(clock));
        figures.complete = figures.complete && listComplete(*window.page<FormsTab>().List(), shape);
    }
    figures.discovery = median(discovery);
    figures.tabSwitch = median(tabSwitch);
    figures.tabSwitchShown = median(shown);
    figures.floor = medianMs(runs, [&] { window.web()->EvaluateJavaScriptQEV(kFloorScript); });
    return figures;
}

struct ScaleFigures
{
    double firstVisit = 0;      // the first switch after the page loaded: the engine's cold work
    double tabSwitch = 0;       // the median of the visits after it
    long long memoryFirst = 0;  // resident after the first switch to Forms & Fields
    long long memorySecond = 0; // and after the next one
    double floor = 0;           // the reference script on the same page
    double pageFaults = 0;      // the program's minor page faults per visit, the median
    std::vector<double> times;
    bool complete = false;
};

// Fresh memory from the system costs a page fault per page on first touch.
long minorPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The switch to Forms & Fields on a page ten times the 5,000-field page, and what it keeps. The
// first visit warms up, as on the 5,000-field page, so that both are timed the same way; it is
// reported on its own.
ScaleFigures measureScale(MainWindow& window, const PageShape& shape)
{
    QTabWidget* tabs = window.Tabs();
    ScaleFigures figures;
    std::vector<double> faults;
    for (int run = 0; run < 6; ++run) {
        tabs->setCurrentIndex(MainWindow::SettingsPage);
        QCoreApplication::processEvents();
        const long faultsBefore = minorPageFaults();
        QElapsedTimer clock;
        clock.start();
        tabs->setCurrentIndex(MainWindow::FormsPage);
        (run == 0 ? figures.firstVisit : figures.times.emplace_back()) = msSince(clock);
        if (run > 0)
            faults.push_back(double(minorPageFaults() - faultsBefore));
        QCoreApplication::processEvents();
        if (run == 0)
            figures.memoryFirst = statusKiB("VmRSS");
        else if (run == 1)
            figures.memorySecond = statusKiB("VmRSS");
    }
    figures.complete = listComplete(*window.page<FormsTab>().List(), shape);
    figures.tabSwitch = median(figures.times);
    figures.pageFaults = median(faults);
    figures.floor = medianMs(5, [&] { window.web()->EvaluateJavaScriptQEV(kFloorScript); });
    return figures;
}

struct LinksFigures
{
    double inventory = 0; // asking the page alone
    double tabSwitch = 0;
    bool complete = false;
};

LinksFigures measureLinks(MainWindow& window, int runs)
{
    QTabWidget* tabs = window.Tabs();
    LinksFigures figures;
    figures.complete = true;
    std::vector<double> inventory;
    std::vector<double> tabSwitch;
    for (int run = 0; run < runs; ++run) {
        tabs->setCurrentIndex(MainWindow::SettingsPage);
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        figures.complete = PageInventory::links(*window.web()).size() == kLinks && figures.complete;
        inventory.push_back(msSince(clock));

        QCoreApplication::processEvents();
        clock.restart();
        tabs->setCurrentIndex(MainWindow::LinksPage);
        tabSwitch.push_back(msSince(clock));
        figures.complete =
            figures.complete && window.page<LinksTab>().LinkList()->topLevelItemCount() == kLinks;
    }
    figures.inventory = median(inventory);
    figures.tabSwitch = median(tabSwitch);
    return figures;
}

QString linksPage()
{
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Links</title></head><body>\n";
    for (int i = 0; i < kLinks; ++i)
        out << "<a href=\"https://example.test/page/" << i << "\">Link " << i << "</a>\n";
    out << "</body></html>\n";
    return html;
}

void printForms(const char* page, const FormsFigures& figures)
{
    std::printf("%s: discovery alone %.2f ms, switch to Forms & Fields %.2f ms (ratio %.2f), "
                "shown %.2f ms (ratio %.2f)%s\n",
                page, figures.discovery, figures.tabSwitch, figures.tabSwitch / figures.discovery,
                figures.tabSwitchShown, figures.tabSwitchShown / figures.discovery,
                figures.complete ? "" : "  INCOMPLETE LIST");
}

// Returns false when a page did not load or an answer came back incomplete.
// `resultTail` gets the fields that the last RESULT line carries from these runs.
bool windowBenchmarks(std::string& resultTail)
{
    bool ok = true;
    BenchWindow bench;
    MainWindow& window = bench.window();

    FormsFigures largeForms;
    FormsFigures hugeForms;
    LinksFigures manyLinks;
    if (bench.openPage(QStringLiteral("large.html"), formsPage(kLarge)))
        largeForms = measureForms(window, kLarge, 7);
    else
        ok = false;
    window.Tabs()->setCurrentIndex(MainWindow::WebsitePage);
    if (bench.openPage(QStringLiteral("huge.html"), formsPage(kHuge)))
        hugeForms = measureForms(window, kHuge, 5);
    else
        ok = false;
    window.Tabs()->setCurrentIndex(MainWindow::WebsitePage);
    ScaleFigures scale;
    if (bench.openPage(QStringLiteral("vast.html"), formsPage(kVast)))
        scale = measureScale(window, kVast);
    else
        ok = false;
    window.Tabs()->setCurrentIndex(MainWindow::WebsitePage);
    if (bench.openPage(QStringLiteral("links.html"), linksPage()))
        manyLinks = measureLinks(window, 5);
    else
        ok = false;
    ok = ok && largeForms.complete && hugeForms.complete && scale.complete && manyLinks.complete;

    printForms("1,000 elements, 2,000 options (median of 7)", largeForms);
    printForms("5,000 elements, 20,000 options (median of 5)", hugeForms);
    std::printf("5,000 elements: the floor %.2f ms, discovery over it %.2f\n", hugeForms.floor,
                hugeForms.discovery / hugeForms.floor);
    std::printf("50,000 elements, first visit %.0f ms, then:", scale.firstVisit);
    for (const double time : scale.times)
        std::printf(" %.0f ms", time);
    std::printf("\n");
    std::printf("50,000 elements, 200,000 options (median of 5): switch to Forms & Fields "
                "%.2f ms, %.2f times the 5,000-element switch; resident %lld kB after the first "
                "visit, %lld kB after the next (%.2f); %.0f page faults a visit%s\n",
                scale.tabSwitch, scale.tabSwitch / hugeForms.tabSwitch, scale.memoryFirst,
                scale.memorySecond, double(scale.memorySecond) / double(scale.memoryFirst),
                scale.pageFaults, scale.complete ? "" : "  INCOMPLETE LIST");
    // How the engine itself scales: the reference script alone, ten times the page.
    std::printf("50,000 elements: the floor %.2f ms, %.2f times the 5,000-element floor; the "
                "switch is %.2f times its floor (5,000 elements: %.2f)\n",
                scale.floor, scale.floor / hugeForms.floor, scale.tabSwitch / scale.floor,
                hugeForms.tabSwitch / hugeForms.floor);
    resultTail = QStringLiteral(" floor_ratio_5k=%1 scale_50k=%2")
                     .arg(hugeForms.discovery / hugeForms.floor, 0, 'f', 2)
                     .arg(scale.tabSwitch / hugeForms.tabSwitch, 0, 'f', 2)
                     .toStdString();
    std::printf("20,000 links (median of 5): asking the page %.2f ms, switch to Links %.2f "
                "ms%s\n",
                manyLinks.inventory, manyLinks.tabSwitch,
                manyLinks.complete ? "" : "  INCOMPLETE LIST");
    std::printf("RESULT2 forms_large_discovery_ms=%.2f forms_large_switch_ms=%.2f "
                "forms_large_ratio=%.2f forms_5k_discovery_ms=%.2f forms_5k_switch_ms=%.2f "
                "forms_5k_ratio=%.2f links_20k_switch_ms=%.2f\n",
                largeForms.discovery, largeForms.tabSwitch,
                largeForms.tabSwitch / largeForms.discovery, hugeForms.discovery,
                hugeForms.tabSwitch, hugeForms.tabSwitch / hugeForms.discovery,
                manyLinks.tabSwitch);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    const auto app = benchApplication(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.html"));
    if (!writePage(path, formsPage(kLarge)))
        return 1;

    int status = 0;
    std::string result;
    {
        WebView web;
        web.setEvaluationTimeout(std::chrono::seconds(60));
        if (!loadPage(web, QUrl::fromLocalFile(path))) {
            std::fprintf(stderr, "the generated page did not load\n");
            return 1;
        }

        Counting counting(web);
        const FormList check = discoverForms(counting);
        if (check.size() != size_t{kForms}) {
            std::fprintf(stderr, "discovery found %zu forms\n", check.size());
            status = 1;
        }
        const qsizetype questions = counting.questions;

        const double batched = medianMs(5, [&] { discoverForms(web); });
        OneAtATime single(web);
        const double perQuestion = medianMs(3, [&] { discoverForms(single); });
        const double floor = medianMs(5, [&] { web.EvaluateJavaScriptQEV(kFloorScript); });

        std::printf("questions per discovery: %lld\n", static_cast<long long>(questions));
        std::printf("A batched discovery:      %.2f ms (median of 5)\n", batched);
        std::printf("B one round trip each:    %.2f ms (median of 3)\n", perQuestion);
        std::printf("C floor, one script:      %.2f ms (median of 5)\n", floor);
        std::printf("B/A %.2f  A/C %.2f\n", perQuestion / batched, batched / floor);
        result = QStringLiteral("RESULT questions=%1 batched_ms=%2 per_question_ms=%3 "
                                "floor_ms=%4 speedup=%5 floor_ratio=%6")
                     .arg(questions)
                     .arg(batched, 0, 'f', 2)
                     .arg(perQuestion, 0, 'f', 2)
                     .arg(floor, 0, 'f', 2)
                     .arg(perQuestion / batched, 0, 'f', 2)
                     .arg(batched / floor, 0, 'f', 2)
                     .toStdString();
    }
    std::string resultTail;
    if (!windowBenchmarks(resultTail)) {
        std::fprintf(stderr, "a page did not load or the window's answer was incomplete\n");
        status = 1;
    }
    std::printf("%s%s\n", result.c_str(), resultTail.c_str());
    return status;
}
