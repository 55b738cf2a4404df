// Play at full speed: a script of 200 set steps by name on a page of 1,000 fields, against 200
// bare round trips of a one-line question to the same page in the same run (play_ratio, target at
// most 3); then the time per step on a page of 50,000 fields against the 1,000-field page
// (play_50k_ratio, target at most 2); last, the first play of 10 steps right after a page of
// 50,000 fields loaded against the same sets done bare right after a load (first_play_50k_ratio,
// target at most 2). Each page is one form, so that every step's lookup works
// on the whole list of fields; the view is shown, so that the page draws each change.
#include "engine/WebView.h"
#include "play/ScriptPlayer.h"
#include "script/ScriptReader.h"
#include "support/BenchWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <cstdio>
#include <functional>

namespace {

constexpr int kSteps = 200;
constexpr int kRounds = 3;
constexpr int kFirstSteps = 10;
constexpr int kFirstRounds = 2;

QString page(int fields)
{
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>fields</title></head>"
           "<body><form name=\"big\">";
    for (int e = 0; e < fields; ++e)
        out << "<input type=\"text\" name=\"field" << e << "\">";
    out << "</form></body></html>\n";
    return html;
}

// The field of step `step` of `steps`, spread over the whole form.
int fieldOfStep(int step, int steps, int fields)
{
    return int((qint64(step) * fields) / steps + step % 7);
}

// Set steps on fields spread over the whole form, each by its name.
Script script(int fields, int steps = kSteps)
{
    QString text;
    for (int step = 0; step < steps; ++step) {
        const int field = fieldOfStep(step, steps, fields);
        text += QStringLiteral("QEV( \"WebView.SetFormInputValue\" ; $WebViewerRef; \"big\"; "
                               "\"field%1\"; \"value %2\" )\n")
                    .arg(field)
                    .arg(step);
    }
    Script played;
    played.setRows(readScript(text).rows);
    return played;
}

// Milliseconds for the whole script, or a negative figure when a step failed; with `untilEnd`,
// the milliseconds until play ended however it ended.
double playOnce(ScriptPlayer& player, const Script& steps, bool untilEnd = false)
{
    QEventLoop loop;
    ScriptPlayer::Ending ending;
    const auto done = QObject::connect(&player, &ScriptPlayer::finished, &loop,
                                       [&](const ScriptPlayer::Ending& end) {
                                           ending = end;
                                           loop.quit();
                                       });
    QElapsedTimer clock;
    clock.start();
    if (player.play(steps, {0,
                            int(steps.rows().size()),
                            {},
                            ScriptPlayer::DefaultStepTimeout,
                            {},
                            EmptyValue::Missing}))
        return -1;
    loop.exec();
    const double took = msSince(clock);
    QObject::disconnect(done);
    if (ending.kind != ScriptPlayer::Ending::Kind::Played) {
        std::fprintf(stderr, "play ended: %s\n", qPrintable(ending.summary));
        return untilEnd ? took : -1;
    }
    return took;
}

// Sends `count` questions into `page`, each when the one before was answered, as Play asks:
// `questionOf(i)` gives the i-th, `answered(i)` hears that it was answered. The ms it all took.
double askInTurn(QWebEnginePage* page, int count, const std::function<QString(int)>& questionOf,
                 const std::function<void(int)>& answered)
{
    QEventLoop loop;
    int asked = 0;
    std::function<void()> ask = [&] {
        page->runJavaScript(questionOf(asked), QWebEngineScript::ApplicationWorld,
                            [&](const QVariant&) {
                                answered(asked);
                                QTimer::singleShot(0, &loop, [&] {
                                    if (++asked == count)
                                        loop.quit();
                                    else
                                        ask();
                                });
                            });
    };
    QElapsedTimer clock;
    clock.start();
    ask();
    loop.exec();
    return msSince(clock);
}

// 200 questions of one line, as Play asks them.
double bareRoundTrips(QWebEnginePage* page)
{
    return askInTurn(
        page, kSteps, [](int) { return QStringLiteral("1"); }, [](int) {});
}

// The sets of script(fields, steps) done bare: one question each, the value through the field's
// own setter and its input and change events, each sent when the one before was answered.
double bareSets(QWebEnginePage* page, int fields, int steps, std::vector<double>& each)
{
    QElapsedTimer setClock;
    return askInTurn(
        page, steps,
        [&](int step) {
            setClock.start();
            return QStringLiteral("(function () { var f = document.forms[0].elements['field%1'];"
                                  " f.value = 'value %2';"
                                  " f.dispatchEvent(new Event('input', { bubbles: true }));"
                                  " f.dispatchEvent(new Event('change', { bubbles: true }));"
                                  " return 1; })()")
                .arg(fieldOfStep(step, steps, fields))
                .arg(step);
        },
        [&](int) { each.push_back(msSince(setClock)); });
}

bool show(WebView& web, const QTemporaryDir& dir, int fields)
{
    const QString path = dir.filePath(QStringLiteral("fields%1.html").arg(fields));
    return writePage(path, page(fields)) && loadPage(web, QUrl::fromLocalFile(path));
}

} // namespace

int main(int argc, char* argv[])
{
    const auto app = benchApplication(argc, argv);
    QTemporaryDir dir;
    WebView web;
    web.resize(800, 600);
    web.show();
    ScriptPlayer player(web.page(), web.asker());

    // The first play right after the page loaded, as a user meets it, against the same sets
    // done bare right after a load of their own, in alternating rounds.
    std::vector<double> firstPlayMs;
    std::vector<double> firstBareMs;
    const Script firstSteps = script(50000, kFirstSteps);
    for (int round = 0; round < kFirstRounds; ++round) {
        if (!show(web, dir, 50000))
            return 1;
        QStringList steps;
        const auto stepped = QObject::connect(
            &player, &ScriptPlayer::rowPlayed, &player,
            [&](int, const StepResult& result) { steps.append(statusText(result)); });
        firstPlayMs.push_back(playOnce(player, firstSteps, true));
        QObject::disconnect(stepped);
        std::printf("  its steps: %s\n", qPrintable(steps.join(QStringLiteral("; "))));
        if (!show(web, dir, 50000))
            return 1;
        std::vector<double> sets;
        firstBareMs.push_back(bareSets(web.page(), 50000, kFirstSteps, sets));
        QStringList setTimes;
        for (double ms : sets)
            setTimes.append(QString::number(ms, 'f', 0));
        std::printf("  the sets, ms each: %s\n", qPrintable(setTimes.join(QStringLiteral("; "))));
        std::printf("first play of %d steps on 50,000 fields right after loading: %.0f ms; the "
                    "same sets bare: %.0f ms\n",
                    kFirstSteps, firstPlayMs.back(), firstBareMs.back());
        std::fflush(stdout);
    }
    std::printf("first play on 50,000 fields / the same sets bare, median of %d rounds: %.2f\n",
                kFirstRounds, median(firstPlayMs) / median(firstBareMs));
    std::fflush(stdout);

    // The first play on a page is timed apart: it builds the page's index of names, and the
    // engine gives each field its first value far more slowly than later ones on a large form
    // (about 0.25 s a field at 50,000 fields, the same with a bare one-line set). Then rounds
    // alternate, so that a machine busy for a while weighs on both sides alike.
    if (!show(web, dir, 1000))
        return 1;
    const Script small = script(1000);
    const double firstSmall = playOnce(player, small);
    std::vector<double> playMs;
    std::vector<double> bareMs;
    for (int round = 0; round < kRounds; ++round) {
        playMs.push_back(playOnce(player, small));
        bareMs.push_back(bareRoundTrips(web.page()));
        if (firstSmall < 0 || playMs.back() < 0)
            return 1;
    }
    if (!show(web, dir, 50000))
        return 1;
    const Script large = script(50000);
    const double firstLarge = playOnce(player, large);
    std::vector<double> largeMs;
    for (int round = 0; round < kRounds; ++round) {
        largeMs.push_back(playOnce(player, large));
        if (firstLarge < 0 || largeMs.back() < 0)
            return 1;
    }
    const double play = median(playMs);
    const double bare = median(bareMs);
    const double playLarge = median(largeMs);
    std::printf("1,000 fields: play %.1f ms for %d steps (%.2f ms a step); %d bare round trips "
                "%.1f ms\n",
                play, kSteps, play / kSteps, kSteps, bare);
    std::printf("50,000 fields: play %.1f ms (%.2f ms a step)\n", playLarge, playLarge / kSteps);
    std::printf("first plays: %.1f ms on 1,000 fields, %.1f ms on 50,000 fields\n", firstSmall,
                firstLarge);
    std::printf("RESULT play_ratio=%.2f play_50k_ratio=%.2f first_play_50k_ratio=%.2f\n",
                play / bare, playLarge / play, median(firstPlayMs) / median(firstBareMs));
    return 0;
}
