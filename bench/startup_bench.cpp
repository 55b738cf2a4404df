// Start-up time and memory of Quilmar against a bare program that only shows a web view: from
// process start to the window shown with an empty page loaded, and the peak resident memory of
// the program's own process. The runs alternate, so that both see the same machine.
#include "app/App.h"
#include "engine/WebView.h"
#include "support/BenchSupport.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// An odd count gives a true middle: the fourth of seven sorted values.
constexpr int kRuns = 7;
const QString kEmptyPage = QStringLiteral("about:blank");

// Runs in the child once the page has loaded. The line must keep the form that the parent's
// measure parses. Without the flush it would stay in the pipe's buffer until exit, and shutdown
// would be timed as well.
void reportReady()
{
    std::printf("READY %lld\n", statusKiB("VmHWM"));
    std::fflush(stdout);
    QCoreApplication::quit();
}

int runQuilmar(int argc, char* argv[])
{
    // Has to come before the application object is made, as in benchApplication.
    App::prepareProcess();
    App app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // never the user's own history
    app.Event_Open();
    MainWindow* window = MainWindow::instance();
    QObject::connect(window->web(), &WebView::DocumentComplete, &app, &reportReady);
    window->web()->LoadURL(kEmptyPage);
    return QApplication::exec();
}

int runBare(int argc, char* argv[])
{
    // Qt takes this attribute into account only when it is set before the application object is
    // created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    auto profile = std::make_unique<QWebEngineProfile>();
    auto page = std::make_unique<QWebEnginePage>(profile.get());
    auto view = std::make_unique<QWebEngineView>();
    view->setPage(page.get());
    view->resize(880, 560);
    view->show();
    QObject::connect(page.get(), &QWebEnginePage::loadFinished, &app, &reportReady);
    page->load(QUrl(kEmptyPage));
    const int status = QApplication::exec();
    // The view goes before the page it shows, and the page before the profile it was made with,
    // which Qt WebEngine requires.
    view.reset();
    page.reset();
    return status;
}

struct Sample
{
    double ms = 0;
    double mib = 0;
};

// Starts this same program again as a child and times it from just before the start until its
// READY line arrives. A child that never reports leaves the sample at 0, which main treats as a
// failure.
Sample measure(const QString& self, const QString& mode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(self, {QStringLiteral("--child"), mode});
    Sample sample;
    // Ends when the child exits or stays silent for a minute; other output lines are passed over.
    while (child.waitForReadyRead(60000)) {
        const QByteArray line = child.readLine().trimmed();
        if (line.startsWith("READY ")) {
            sample.ms = double(clock.nsecsElapsed()) / 1e6;
            // "READY 204800" loses its first six characters and gives 200 MiB.
            sample.mib = line.mid(6).toDouble() / 1024.0;
            break;
        }
    }
    // Waits for the child to leave, so that its shutdown does not slow the next one.
    child.waitForFinished(30000);
    return sample;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must be decided before the parent's application object is made, since a child creates its
    // own.
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return qstrcmp(argv[2], "quilmar") == 0 ? runQuilmar(argc, argv) : runBare(argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> quilmarMs, bareMs, quilmarMiB, bareMiB;
    // The result is dropped, so this run enters neither median.
    measure(self, QStringLiteral("bare")); // warm the disk cache for both
    for (int run = 0; run < kRuns; ++run) {
        const Sample bare = measure(self, QStringLiteral("bare"));
        const Sample quilmar = measure(self, QStringLiteral("quilmar"));
        if (bare.ms <= 0 || quilmar.ms <= 0) {
            std::fprintf(stderr, "a child did not get ready\n");
            return 1;
        }
        bareMs.push_back(bare.ms);
        bareMiB.push_back(bare.mib);
        quilmarMs.push_back(quilmar.ms);
        quilmarMiB.push_back(quilmar.mib);
    }
    const double q = median(quilmarMs), b = median(bareMs);
    const double qm = median(quilmarMiB), bm = median(bareMiB);
    std::printf("start-up to an empty page, median of %d: Quilmar %.0f ms, bare web view %.0f ms\n",
                kRuns, q, b);
    std::printf("peak resident memory of the program's process: Quilmar %.1f MiB, bare %.1f MiB\n",
                qm, bm);
    // Above 1 means that Quilmar took longer or used more than the bare view.
    std::printf("RESULT startup_ratio=%.2f memory_ratio=%.2f\n", q / b, qm / bm);
    return 0;
}
