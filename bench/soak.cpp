// A long run of the real window: load a page, visit every tab, select a field; 300 times over
// several pages. Reports the resident memory early and late, whether the records of one
// discovery go once the next one has refilled the list, and any warning Qt gives at shutdown.
#include "engine/WebView.h"
#include "support/BenchWindow.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"
#include "window/WebsiteTab.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWebEnginePage>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Cycles count from 1 to this number, so the last cycle is the one measured for the late figures.
// The RESULT line spells 30 and 300 inside its labels, so changing either constant means changing
// those labels too.
constexpr int kCycles = 300;
constexpr int kEarlyCycle = 30;
constexpr int kLoadTimeoutMs = 20000;

// The page of a cycle is its number modulo the six names: cycle 1 loads showcase.html and cycle 6
// five-forms.html. Both 30 and 300 divide by six, so the early and the late memory are taken on
// the same page, five-forms.html. A different count of names can break that match and skew the
// ratio.
const char* const kFixtures[] = {"five-forms.html", "showcase.html",     "links-images.html",
                                 "edge-forms.html", "twelve-forms.html", "shadowed-form.html"};

// Warnings are counted from the start of shutdown on; everything still goes to the usual output.
QtMessageHandler previousHandler = nullptr;
// Set just before the window is destroyed; it decides which of the two counts below a warning goes
// to.
bool shuttingDown = false;
// Printed at the end but without effect on the exit status, whereas a single entry in the list of
// exit warnings makes the program return 1.
int runWarnings = 0;
std::vector<std::string> exitWarnings;

void countingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info messages are passed on without being counted.
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        if (shuttingDown)
            exitWarnings.push_back(message.toStdString());
        else
            ++runWarnings;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

// The soak only counts the load errors that would have been shown.
class CountingDialogs : public QuietDialogs
{
public:
    // Keeps a reference, not a copy, so the counter must outlive the window that owns these
    // dialogs; main declares its Run outside the block that holds the window.
    explicit CountingDialogs(int& loadErrors)
        : m_loadErrors(loadErrors)
    {
    }
    void showLoadError(QWidget*, const QString&) override { ++m_loadErrors; }

private:
    int& m_loadErrors;
};

// Every process started from this one (the engine's zygotes, renderers and services).
std::vector<qint64> descendants(qint64 root)
{
    // Parent pid to child pid. A stat file names only the parent, so the whole process table is
    // read once and then walked downwards from the root.
    std::multimap<qint64, qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // Entries such as "self" or "sys" are not processes.
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process may end between the listing and this open; it is then left out.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The command name may hold spaces; the fields after its closing parenthesis do not.
        const QByteArray line = stat.readAll();
        // For "812 (my prog) S 77 ..." the text after ") " is "S 77 ...", so field 0 is the state
        // and field 1 the parent, 77. The last parenthesis is searched because the name may
        // contain one itself.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.emplace(fields[1].toLongLong(), pid);
    }
    std::vector<qint64> found;
    // The root only seeds the search and is not in the result, so the caller's own memory is not
    // counted among its descendants.
    std::vector<qint64> pending{root};
    while (!pending.empty()) {
        const qint64 parent = pending.back();
        pending.pop_back();
        const auto [first, last] = children.equal_range(parent);
        for (auto it = first; it != last; ++it) {
            found.push_back(it->second);
            pending.push_back(it->second);
        }
    }
    return found;
}

struct Memory
{
    double selfMiB = 0;
    double rendererMiB = 0; // 0: the renderer's pid was not known
    double engineMiB = 0;   // every descendant process together
};

// The renderer is normally a descendant too, so its memory is also part of engineMiB and the two
// must not be added. A process that ends before its status is read adds 0.
Memory measure(MainWindow& window)
{
    const qint64 self = QCoreApplication::applicationPid();
    Memory memory;
    memory.selfMiB = double(statusKiB("VmRSS", self)) / 1024;
    const qint64 renderer = window.web()->page()->renderProcessPid();
    if (renderer > 0)
        memory.rendererMiB = double(statusKiB("VmRSS", renderer)) / 1024;
    for (qint64 pid : descendants(self))
        memory.engineMiB += double(statusKiB("VmRSS", pid)) / 1024;
    return memory;
}

// Fills in the address and starts the load as the window does, then blocks in a local event loop.
// An error or the timeout also ends the loop, but only DocumentComplete sets the result. The loop
// is the context of the connections and of the timer, so they end with it and cannot reach these
// locals from a later cycle.
bool loadInto(MainWindow& window, const QUrl& url)
{
    QEventLoop loop;
    bool complete = false;
    QObject::connect(window.web(), &WebView::DocumentComplete, &loop, [&] {
        complete = true;
        loop.quit();
    });
    QObject::connect(window.web(), &WebView::Error, &loop, &QEventLoop::quit);
    QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
    window.page<WebsiteTab>().iURL()->setText(url.toString());
    window.load();
    loop.exec();
    return complete;
}

// NoField means the page offered nothing to select; the soak counts it neither as a selection nor
// as an empty inspector.
enum class Selection
{
    NoField,
    Shown,
    InspectorEmpty
};

// Selects one field row, a different one each cycle, and tells whether the inspector filled.
Selection selectField(MainWindow& window, int cycle)
{
    QTreeWidget* list = window.page<FormsTab>().List();
    std::vector<QTreeWidgetItem*> fields;
    // Top-level rows are the forms and their children the fields, so a form without children adds
    // nothing.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* form = list->topLevelItem(i);
        for (int j = 0; j < form->childCount(); ++j)
            fields.push_back(form->child(j));
    }
    if (fields.empty())
        return Selection::NoField;
    // With 4 fields, cycle 6 selects index 2. The empty check above keeps the modulo from dividing
    // by zero. The inspector is read straight afterwards with no event loop between, so it must
    // fill during this call to count as shown.
    list->setCurrentItem(fields[size_t(cycle) % fields.size()]);
    return window.page<FormsTab>().info()->topLevelItemCount() > 0 ? Selection::Shown
                                                                   : Selection::InspectorEmpty;
}

struct Run
{
    Memory early;
    Memory late;
    // Counts each load that did not complete, a timeout included; loadErrors counts only the
    // errors handed to the dialogs, so the two may differ.
    int failedLoads = 0;
    int loadErrors = 0;
    int selections = 0;
    int emptyInspectors = 0;
    int releaseChecks = 0;
    int unreleased = 0;
};

void soak(MainWindow& window, Run& run)
{
    const QDir fixtures(QStringLiteral(QUILMAR_FIXTURES));
    // Weak pointers watch the records without keeping them alive; a shared pointer here would
    // itself make the release check fail.
    std::weak_ptr<myForm> oldForm;
    std::weak_ptr<myInput> oldInput;
    bool checkPending = false;

    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        const char* name = kFixtures[size_t(cycle) % std::size(kFixtures)];
        window.Tabs()->setCurrentIndex(MainWindow::WebsitePage);
        if (!loadInto(window, QUrl::fromLocalFile(fixtures.absoluteFilePath(QLatin1String(name)))))
            ++run.failedLoads;

        // Every tab from Forms to the last is brought to the front, but the record check runs only
        // at the Forms tab.
        for (int page = MainWindow::FormsPage; page < window.Tabs()->count(); ++page) {
            window.Tabs()->setCurrentIndex(page);
            if (page != MainWindow::FormsPage)
                continue;
            // The list has just been refilled: nothing may hold the earlier records any more.
            if (checkPending) {
                // Reached only when an earlier visit found at least one form to watch, so the
                // first cycle never counts.
                ++run.releaseChecks;
                // A pointer that was reset counts as expired, so a page whose forms have no inputs
                // cannot be reported for its input.
                if (!oldForm.expired() || !oldInput.expired()) {
                    ++run.unreleased;
                    std::printf("cycle %d: the records of the previous discovery are still "
                                "alive\n",
                                cycle);
                }
            }
            const FormList& forms = window.page<FormsTab>().forms();
            checkPending = !forms.empty();
            oldForm = checkPending ? forms.front() : nullptr;
            oldInput.reset();
            // Watches the last input of the first form that has any, which need not belong to the
            // form watched above.
            for (const std::shared_ptr<myForm>& form : forms) {
                if (!form->inputs.empty()) {
                    oldInput = form->inputs.back();
                    break;
                }
            }
        }
        switch (selectField(window, cycle)) {
        case Selection::Shown:
            ++run.selections;
            break;
        case Selection::InspectorEmpty:
            ++run.emptyInspectors;
            break;
        case Selection::NoField:
            break;
        }

        // Measures at cycle 30 and at 50, 100 and so on up to 300.
        if (cycle == kEarlyCycle || cycle == kCycles || cycle % 50 == 0) {
            // Objects handed to deleteLater are freed here first, so that memory merely waiting
            // for deletion is not taken for growth.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const Memory memory = measure(window);
            std::printf("cycle %3d: self %.1f MiB, renderer %.1f MiB, engine processes %.1f MiB\n",
                        cycle, memory.selfMiB, memory.rendererMiB, memory.engineMiB);
            // Shows progress at once even when the output goes to a pipe or a file, where it would
            // be held in a buffer.
            std::fflush(stdout);
            if (cycle == kEarlyCycle)
                run.early = memory;
            if (cycle == kCycles)
                run.late = memory;
        }
    }
}

// Gives 0 instead of dividing by zero when there is no early figure, as when the renderer's pid
// was not known.
double ratio(double late, double early)
{
    return early > 0 ? late / early : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Installed before the application exists, so warnings from its creation are counted as well.
    previousHandler = qInstallMessageHandler(countingHandler);

    Run run;
    {
        const auto app = benchApplication(argc, argv);
        auto bench =
            std::make_unique<BenchWindow>(std::make_unique<CountingDialogs>(run.loadErrors));

        soak(bench->window(), run);

        // The flag goes up before the window is destroyed, and the block then ends the
        // application, so warnings from both teardowns are collected before the list is printed
        // below.
        shuttingDown = true;
        bench.reset();
        // Runs the deletions that the window's end has queued while the application still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    for (const std::string& warning : exitWarnings)
        std::printf("warning at exit: %s\n", warning.c_str());

    // A run without a single check does not pass as released.
    const bool released = run.releaseChecks > 0 && run.unreleased == 0;
    const double selfRatio = ratio(run.late.selfMiB, run.early.selfMiB);
    std::printf("loads failed: %d, load errors shown: %d, fields selected: %d, empty inspector: "
                "%d\n",
                run.failedLoads, run.loadErrors, run.selections, run.emptyInspectors);
    std::printf("records checked: %d, still alive after the next discovery: %d\n",
                run.releaseChecks, run.unreleased);
    std::printf("Qt warnings during the run: %d, at exit: %zu\n", runWarnings, exitWarnings.size());
    std::printf(
        "renderer: %.1f -> %.1f MiB (ratio %.3f); self + renderer: %.1f -> %.1f MiB "
        "(ratio %.3f)\n",
        run.early.rendererMiB, run.late.rendererMiB,
        ratio(run.late.rendererMiB, run.early.rendererMiB),
        run.early.selfMiB + run.early.rendererMiB, run.late.selfMiB + run.late.rendererMiB,
        ratio(run.late.selfMiB + run.late.rendererMiB, run.early.selfMiB + run.early.rendererMiB));
    std::printf("engine processes, all started by this one: %.1f -> %.1f MiB (ratio %.3f; "
                "shared pages counted in each)\n",
                run.early.engineMiB, run.late.engineMiB,
                ratio(run.late.engineMiB, run.early.engineMiB));
    std::printf("target: self ratio <= 1.15: %s\n", selfRatio <= 1.15 ? "met" : "missed");
    std::printf("RESULT cycles=%d rss30_mib=%.1f rss300_mib=%.1f rss_ratio=%.3f "
                "records_released=%s\n",
                kCycles, run.early.selfMiB, run.late.selfMiB, selfRatio, released ? "yes" : "no");
    // The memory ratio and the empty inspectors are only reported; leftover records, warnings at
    // exit and failed loads decide the status.
    return released && exitWarnings.empty() && run.failedLoads == 0 ? 0 : 1;
}
