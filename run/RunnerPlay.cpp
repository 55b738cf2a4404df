// A script played on a fresh page with one set of values, as the Script page plays it, and the
// fix Check offers for the step it stopped at.
#include "run/Runner.h"

#include "engine/WebView.h"
#include "play/ScriptPlayer.h"
#include "run/RunPage.h"
#include "run/StepOutcomes.h"
#include "run/StepRows.h"
#include "script/ScriptCheck.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

// Plays the whole script while a local event loop waits for the player's signals, which fill the
// row step by step. A run aborted inside that wait therefore reports the steps played so far.
void Runner::playRow(const LoadedScript& script, const QHash<QString, QString>& values,
                     RowReport& row)
{
    QElapsedTimer clock;
    clock.start();
    const std::optional<Script> loaded = loadPage(script, row);
    if (!loaded)
        return;
    const Script& run = *loaded;
    WebView& web = m_page->web();
    // Maps a row of the script to its place in row.steps, or to -1 when it holds no step: with
    // steps on rows 1, 2 and 4 of five, it is -1, 0, 1, -1, 2.
    std::vector<int> outcomeOfRow(run.rows().size(), -1);
    const std::vector<int> steps = stepRows(run);
    for (std::size_t k = 0; k < steps.size(); ++k)
        outcomeOfRow[std::size_t(steps[k])] = int(k);

    ScriptPlayer player(web.page(), web.asker());
    QEventLoop loop;
    std::optional<ScriptPlayer::Ending> ending;
    QElapsedTimer stepClock;
    connect(&player, &ScriptPlayer::stepStarted, &loop, [&](int, int number, int total) {
        m_progress.show(m_scriptNumber, int(m_report.scripts.size()), number, total);
        stepClock.start();
    });
    connect(&player, &ScriptPlayer::rowPlayed, &loop, [&](int at, const StepResult& result) {
        const int k = outcomeOfRow[std::size_t(at)];
        if (k < 0)
            return;
        StepOutcome& outcome = row.steps[std::size_t(k)];
        outcome = stepOutcome(script.lines[std::size_t(at)], stepAt(run, at), result);
        // The clock is invalid until a first step has started; a result that comes before that
        // counts as 0 ms.
        outcome.ms = stepClock.isValid() ? stepClock.elapsed() : 0;
    });
    connect(&player, &ScriptPlayer::finished, &loop, [&](const ScriptPlayer::Ending& end) {
        ending = end;
        loop.quit();
    });
    ScriptPlayer::Run playing{0,
                              int(run.rows().size()),
                              values,
                              m_options.stepTimeout,
                              m_secretVariables,
                              EmptyValue::Given};
    // Must be settled before the loop runs, since only the finished handler quits it. The steps
    // stay not played, and m_rowFailed makes the run fail although no step did.
    if (const std::optional<QString> refused = player.play(run, std::move(playing))) {
        row.error = u"Play did not start: "_s + *refused;
        m_rowFailed = true;
        return;
    }
    loop.exec();
    // The handler sets `ending` before it quits the loop, so it can be read here.
    row.summary = ending->summary;
    row.ms = clock.elapsed();
    // A play that ended this way counts as a failure of the page, not of a step. After a failed
    // step the row is looked up with care, as the ending may name no row, or one without a step.
    if (ending->kind == ScriptPlayer::Ending::Kind::Ended) {
        pageFailed(row, ending->reason);
    } else if (ending->kind == ScriptPlayer::Ending::Kind::Failed && ending->row >= 0 &&
               outcomeOfRow[std::size_t(ending->row)] >= 0) {
        afterFailedStep(script, run, ending->row, row,
                        row.steps[std::size_t(outcomeOfRow[std::size_t(ending->row)])]);
    }
}

// Only the fix for this one step is taken from the check; its other verdicts are dropped, so the
// row keeps what play found. If the page stops answering now, the row gets that as its error, and
// neither fix nor picture.
void Runner::afterFailedStep(const LoadedScript& script, const Script& played, int at,
                             RowReport& row, StepOutcome& outcome)
{
    // As the window does after play stopped: Check's fix for the step on the page as it is now.
    const std::optional<ScriptCheck> check = checkOnPage(script, played, row);
    if (!check)
        return;
    if (const auto& fix = check->fixes[std::size_t(at)]) {
        // Added to both texts, because a report may show the whole status or only its reason.
        const QString offered = fixOfferedText(stepAt(played, at), *fix);
        outcome.cell += offered;
        outcome.reason += offered;
        outcome.fix = reportedFix(*fix);
    }
    // Relies on the forms checkOnPage has just stored, which are those of the page as play left
    // it.
    saveShots(script, played, row);
}
