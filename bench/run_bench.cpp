// Measures quilmar-run check as the user runs it, whole processes from start to exit, on the page
// of 5,000 fields and 20,000 options with the 200 steps Check is measured with:
//   cli_ratio    one check against bare_engine, the web engine alone loading the page and
//                answering the discovery floor script (median of 5 rounds, turns alternating);
//   batch_ratio  ten scripts in one run against ten runs of one script each, one after another
//                (median of 3 rounds, turns alternating).
#include "support/BenchSupport.h"
#include "support/CheckSteps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSteps = 200;
constexpr int kScripts = 10;
constexpr int kCliRounds = 5;
constexpr int kBatchRounds = 3;
constexpr int kProcessLimitMs = 10 * 60 * 1000;

const QString kQuilmarRun = QString::fromUtf8(QUILMAR_RUN_PROGRAM);
const QString kBareEngine = QString::fromUtf8(BARE_ENGINE_PROGRAM);

// A run that did not end as it should leaves the figures meaningless: say why and stop.
[[noreturn]] void stop(const QString& why, QProcess& process)
{
    std::fprintf(stderr, "%s\n%s", qPrintable(why), process.readAllStandardError().constData());
    std::exit(1);
}

// Runs `program` to its end; the milliseconds from its start until it exited with a status up to
// `highestStatus`.
double timedRun(const QString& program, const QStringList& arguments, int highestStatus)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(kProcessLimitMs))
        stop(u"%1 did not start: %2"_s.arg(program, process.errorString()), process);
    if (!process.waitForFinished(kProcessLimitMs)) {
        process.kill();
        process.waitForFinished();
        stop(u"%1 did not end within %2 s"_s.arg(program).arg(kProcessLimitMs / 1000), process);
    }
    const double ms = msSince(clock);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() > highestStatus)
        stop(u"%1 %2 ended with status %3 (%4)"_s.arg(program, arguments.join(u' '))
                 .arg(process.exitCode())
                 .arg(process.exitStatus() == QProcess::NormalExit ? u"exited"_s : u"crashed"_s),
             process);
    return ms;
}

// quilmar-run check ends with 0 or 1: every step ok, or a step fails.
double timedCheck(const QStringList& scripts)
{
    return timedRun(kQuilmarRun, QStringList{u"check"_s} + scripts, 1);
}

double timedBare(const QString& page)
{
    return timedRun(kBareEngine, {page}, 0);
}

bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Both measured in each round; the turn that goes first alternates, as the first process after
// another finds the system's caches as that one left them.
struct Turns
{
    std::vector<double> first;
    std::vector<double> second;
};

template <typename First, typename Second> Turns alternating(int rounds, First first, Second second)
{
    Turns times;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            times.first.push_back(first());
            times.second.push_back(second());
        } else {
            times.second.push_back(second());
            times.first.push_back(first());
        }
    }
    return times;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString page = dir.filePath(u"huge.html"_s);
    const QString script = u"# Page: %1\n"_s.arg(QUrl::fromLocalFile(page).toString()) +
                           checkSteps(kHugeForms, kSteps);
    QStringList scripts;
    bool written = writePage(page, formsPage(kHugeForms));
    for (int at = 0; at < kScripts; ++at) {
        scripts << dir.filePath(u"script%1.qev"_s.arg(at));
        written = written && writeText(scripts.constLast(), script);
    }
    if (!written) {
        std::fprintf(stderr, "the page and the scripts could not be written in %s\n",
                     qPrintable(dir.path()));
        return 1;
    }
    const Turns cli = alternating(
        kCliRounds, [&] { return timedCheck({scripts.constFirst()}); },
        [&] { return timedBare(page); });
    std::printf("5,000 fields, 20,000 options, %d steps: quilmar-run check against bare_engine "
                "(ms)\n",
                kSteps);
    for (int round = 0; round < kCliRounds; ++round)
        std::printf("  round %d: quilmar-run %.0f, bare %.0f\n", round + 1, cli.first[round],
                    cli.second[round]);
    const double cliRatio = median(cli.first) / median(cli.second);
    std::printf("median of %d: quilmar-run check %.0f ms, bare_engine %.0f ms, cli_ratio=%.2f\n",
                kCliRounds, median(cli.first), median(cli.second), cliRatio);
    std::fflush(stdout);

    std::vector<std::vector<double>> singles;
    const Turns batch = alternating(
        kBatchRounds, [&] { return timedCheck(scripts); },
        [&] {
            std::vector<double>& runs = singles.emplace_back();
            double total = 0;
            for (const QString& one : scripts)
                total += runs.emplace_back(timedCheck({one}));
            return total;
        });
    std::printf("%d copies of the script: one run of all against %d runs of one (ms)\n", kScripts,
                kScripts);
    for (int round = 0; round < kBatchRounds; ++round) {
        std::printf("  round %d: one run %.0f, %d runs %.0f (", round + 1, batch.first[round],
                    kScripts, batch.second[round]);
        for (std::size_t at = 0; at < singles[round].size(); ++at)
            std::printf("%s%.0f", at == 0 ? "" : " ", singles[round][at]);
        std::printf(")\n");
    }
    const double batchRatio = median(batch.first) / median(batch.second);
    std::printf("median of %d: one run %.0f ms, %d runs %.0f ms, batch_ratio=%.2f\n", kBatchRounds,
                median(batch.first), kScripts, median(batch.second), batchRatio);
    std::printf("RESULT cli_ratio=%.2f batch_ratio=%.2f\n", cliRatio, batchRatio);
    return 0;
}
