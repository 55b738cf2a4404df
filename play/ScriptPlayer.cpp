// Play's run: the rows in turn, page rows, the loads the page goes through, and how play ends.
// A step's questions to the page are in ScriptPlayerSteps.cpp.
#include "play/ScriptPlayer.h"

#include "script/PageAddress.h"
#include "script/PlayTexts.h"
#include "script/StepReasons.h"
#include "script/Variables.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

namespace {

// How often a page row looks at the address shown besides the engine's load signals.
constexpr std::chrono::milliseconds kAddressBeat{100};
// How often a wait tells the seconds it has left; a wait shorter than that is not told.
constexpr std::chrono::seconds kCountdownBeat{1};

} // namespace

ScriptPlayer::ScriptPlayer(QWebEnginePage* page, PageAsker& asker, QObject* parent)
    : QObject(parent)
    , m_page(page)
    , m_asker(asker)
{
    m_retry.setSingleShot(true);
    m_deadline.setSingleShot(true);
    m_countdown.setInterval(kCountdownBeat);
    connect(&m_countdown, &QTimer::timeout, this, &ScriptPlayer::tellWait);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::Looking)
            lookUp(false);
        else if (m_phase == Phase::OnPageRow)
            checkPageRow();
    });
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::Loading)
            fail(notLoadedReason(LoadTimeout));
        else if (m_phase == Phase::Sending)
            fail(m_unsent);
        else if (m_phase == Phase::OnPageRow)
            fail(otherPageReason(pageRowAddress(m_page->url()),
                                 std::get<PageRow>(m_rows[std::size_t(m_row)]).address,
                                 LoadTimeout));
    });
    // The engine raises these from its own work: what they lead to runs afterwards.
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        const auto status = info.status();
        QTimer::singleShot(0, this, [this, status] {
            if (status == QWebEngineLoadingInfo::LoadStartedStatus)
                ++m_loadsStarted;
            else
                ++m_loadsEnded;
            if (m_playing)
                onLoadingChanged(status);
        });
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (m_playing)
                end(RendererEndedReason);
        });
    });
}

ScriptPlayer::~ScriptPlayer() = default;

std::optional<QString> ScriptPlayer::play(const Script& script, Run run)
{
    if (m_playing)
        return AlreadyPlayingReason;
    if (auto missing = missingValue(script, run.from, run.to, run.values, run.emptyValues))
        return missing;
    m_rows = script.rows();
    m_secrets = secretVariables(script, run.secrets);
    m_run = std::move(run);
    m_run.to = std::min(m_run.to, int(m_rows.size()));
    m_stepsInRun = 0;
    m_stepsInScript = 0;
    // A step plays only on the site of the page row above it, whatever row play starts from; a
    // step without one, on the site of the page shown now.
    QString pageAbove = pageRowAddress(m_page ? m_page->url() : QUrl());
    m_pageOfRow.clear();
    m_pageOfRow.reserve(m_rows.size());
    for (int at = 0; at < int(m_rows.size()); ++at) {
        if (const auto* page = std::get_if<PageRow>(&m_rows[std::size_t(at)]))
            pageAbove = page->address;
        m_pageOfRow.push_back(pageAbove);
        const auto* row = std::get_if<StepRow>(&m_rows[std::size_t(at)]);
        if (!row)
            continue;
        ++m_stepsInScript;
        if (row->step && at >= m_run.from && at < m_run.to)
            ++m_stepsInRun;
    }
    if (m_run.from >= m_run.to)
        return NothingToPlayReason;
    m_playing = true;
    m_stopAsked = false;
    m_stepsPlayed = 0;
    m_row = m_run.from - 1;
    m_playClock.start();
    QTimer::singleShot(0, this, [this] {
        if (m_playing)
            next();
    });
    return std::nullopt;
}

void ScriptPlayer::stop()
{
    if (!m_playing)
        return;
    m_stopAsked = true;
    // A step whose question may act ends as the page answers it, so that its status says what
    // the page got; a step that waits for its field or its page has not begun to act.
    if (m_phase != Phase::Trying && m_phase != Phase::Acting)
        finishStopped();
}

void ScriptPlayer::finishStopped()
{
    finish({Ending::Kind::Stopped, m_row, {}, StoppedReason});
}

void ScriptPlayer::end(const QString& reason)
{
    if (m_playing)
        finish({Ending::Kind::Ended, m_row, {}, reason});
}

void ScriptPlayer::next()
{
    if (m_stopAsked) { // the row played last ended as it did
        finish({Ending::Kind::Stopped, m_row, stoppedAfterSummary(m_stepNumber, m_stepsInScript),
                StoppedReason});
        return;
    }
    while (++m_row < m_run.to) {
        const ScriptRow& row = m_rows[std::size_t(m_row)];
        const auto* step = std::get_if<StepRow>(&row);
        if (step && !step->step)
            continue; // the host cannot do it: the script leaves it out
        beginRow();
        return;
    }
    m_row = m_run.to - 1;
    finish({Ending::Kind::Played,
            m_row,
            playedSummary(m_stepsPlayed, m_stepsInRun,
                          std::chrono::milliseconds(m_playClock.elapsed())),
            {}});
}

void ScriptPlayer::beginRow()
{
    m_stepClock.start();
    const ScriptRow& row = m_rows[std::size_t(m_row)];
    if (const auto* page = std::get_if<PageRow>(&row)) {
        m_phase = Phase::OnPageRow;
        m_deadline.start(LoadTimeout);
        beginWait(awaitedPage(page->address), LoadTimeout);
        checkPageRow();
        return;
    }
    int number = 0;
    for (int at = 0; at <= m_row; ++at)
        number += std::holds_alternative<StepRow>(m_rows[std::size_t(at)]) ? 1 : 0;
    m_stepNumber = number;
    m_site = siteOf(m_pageOfRow[std::size_t(m_row)]);
    emit stepStarted(m_row, number, m_stepsInScript);
    beginStep(*std::get<StepRow>(row).step);
}

void ScriptPlayer::checkPageRow()
{
    const QString& address = std::get<PageRow>(m_rows[std::size_t(m_row)]).address;
    if (m_loadsEnded >= m_loadsStarted && pageRowAddress(m_page->url()) == address) {
        pass();
        return;
    }
    m_retry.start(kAddressBeat);
}

void ScriptPlayer::onLoadingChanged(QWebEngineLoadingInfo::LoadStatus status)
{
    const bool started = status == QWebEngineLoadingInfo::LoadStartedStatus;
    switch (m_phase) {
    case Phase::Looking:
        // The document the question went to is going; look again in the next one.
        if (started) {
            ++m_question;
            m_retry.stop();
        } else if (m_loadsEnded >= m_loadsStarted) {
            lookUp(false);
        }
        break;
    case Phase::Loading:
        if (m_loadsStarted > m_loadsBeforeAction && m_loadsEnded >= m_loadsStarted)
            pass();
        break;
    case Phase::Sending: // the page sends the form after all, or goes elsewhere
        if (started) {
            m_phase = Phase::Loading;
            m_deadline.start(LoadTimeout);
            beginWait(AwaitedLoad, LoadTimeout);
        }
        break;
    case Phase::OnPageRow:
        checkPageRow();
        break;
    case Phase::Trying: // the page may have acted: its answer tells
    case Phase::Acting:
    case Phase::Idle:
        break;
    }
}

void ScriptPlayer::beginWait(const QString& awaited, std::chrono::milliseconds limit)
{
    m_awaited = awaited;
    m_waitLimit = limit;
    m_waitClock.start();
    m_countdown.start();
    if (m_waitTold) // the wait shown gives way to this one now
        tellWait();
}

void ScriptPlayer::tellWait()
{
    using namespace std::chrono;
    const milliseconds left = std::max(m_waitLimit - milliseconds(m_waitClock.elapsed()), 0ms);
    m_waitTold = true;
    emit waiting(waitingText(m_awaited, round<seconds>(left))); // the beat may come early
}

void ScriptPlayer::endWait()
{
    m_countdown.stop();
    if (std::exchange(m_waitTold, false))
        emit waiting({});
}

void ScriptPlayer::pass(const std::optional<QString>& value)
{
    m_phase = Phase::Idle;
    m_deadline.stop();
    m_retry.stop();
    endWait();
    if (std::holds_alternative<StepRow>(m_rows[std::size_t(m_row)]))
        ++m_stepsPlayed;
    StepResult passed = resultOf(Verdict::Passed);
    passed.took = sinceStep();
    passed.valueRead = value;
    emit rowPlayed(m_row, passed);
    next();
}

void ScriptPlayer::fail(const QString& reason)
{
    endWait();
    emit rowPlayed(m_row, resultOf(Verdict::Failed, reason));
    finish({Ending::Kind::Failed, m_row, {}, reason});
}

void ScriptPlayer::failChanged(const QString& reason)
{
    endWait();
    const StepResult changed = resultOf(Verdict::Changed, reason);
    emit rowPlayed(m_row, changed);
    finish({Ending::Kind::Failed, m_row, {}, statusText(changed)});
}

void ScriptPlayer::finish(Ending ending)
{
    m_playing = false;
    m_phase = Phase::Idle;
    ++m_question; // an answer still on its way is not waited for
    m_retry.stop();
    m_deadline.stop();
    endWait();
    // What the user typed for the variables, a password among them, is not kept past play.
    m_run.values.clear();
    m_value.clear();
    m_pageOfRow.clear();
    if (ending.kind != Ending::Kind::Played && ending.summary.isEmpty()) {
        int number = 0;
        for (int at = 0; at <= std::min(std::max(m_row, 0), int(m_rows.size()) - 1); ++at)
            number += std::holds_alternative<StepRow>(m_rows[std::size_t(at)]) ? 1 : 0;
        ending.summary = stoppedSummary(std::max(number, 1), m_stepsInScript, ending.reason);
    }
    emit finished(ending);
}
