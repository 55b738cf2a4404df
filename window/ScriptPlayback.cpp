/*
 * Runs the script through a ScriptPlayer and turns its signals into what the user sees: row
 * statuses and a summary in the script document, button states, and signals for the window. Whole
 * play, play from a row and a single step go through start(), which refuses while recording,
 * gathers the run's settings and marks the page as playing. The player's finished signal closes
 * the run: the summary is written first, then the buttons go back, then playEnded and, after a
 * failure, stepFailed follow.
 */
#include "window/ScriptPlayback.h"

#include "recorder/Recorder.h"
#include "script/ScriptDocument.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// The line under the list while playing: why the steps cannot be edited, after what play waits
// for, when it waits.
QString playingLine(const QString& waiting = {})
{
    const QString playing = u"The script is playing: stop it to edit the steps."_s;
    // Also keeps front() from being called on an empty string. With "looking for it" the line
    // starts "Looking for it. The script is playing".
    if (waiting.isEmpty())
        return playing;
    return waiting.front().toUpper() + waiting.mid(1) + u". "_s + playing;
}

} // namespace

ScriptPlayback::ScriptPlayback(ScriptDocument& document, const Recorder& recorder,
                               QWebEnginePage* page, PageAsker& asker, QPushButton* play,
                               QPushButton* step, QTreeWidget* list, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_recorder(recorder)
    , m_play(play)
    , m_step(step)
    , m_list(list)
    , m_player(page, asker)
{
    // Gives the Play button its first text.
    showPlaying(false);
    connect(m_play, &QPushButton::clicked, this, &ScriptPlayback::playOrStop);
    connect(m_step, &QPushButton::clicked, this, &ScriptPlayback::stepOnce);
    connect(&m_recorder, &Recorder::recordingChanged, this, [this](bool on) {
        m_play->setEnabled(!on);
        m_step->setEnabled(!on);
    });
    connect(&m_player, &ScriptPlayer::stepStarted, this,
            [this](int, int number, int total) { emit stepStarted(number, total); });
    connect(&m_player, &ScriptPlayer::fieldReached, this, &ScriptPlayback::fieldReached);
    connect(&m_player, &ScriptPlayer::waiting, this, [this](const QString& text) {
        m_document.setSummary(playingLine(text));
        emit waiting(text);
    });
    connect(&m_player, &ScriptPlayer::rowPlayed, &m_document,
            [this](int row, const StepResult& result) {
                m_document.setStatus(row, statusText(result));
            });
    connect(&m_player, &ScriptPlayer::finished, this, [this](const ScriptPlayer::Ending& ending) {
        int row = ending.row;
        // A single step on row 4 of 6 ends on row 5, so pressing Step again goes on from there; on
        // the last row, 5, it stays at 5.
        if (m_stepping && ending.kind == ScriptPlayer::Ending::Kind::Played)
            row = std::min(row + 1, int(m_document.rows().size()) - 1);
        // The statuses are handed back unchanged, so the rows keep their marks and the summary
        // takes the place of the playing line.
        m_document.setStatuses(m_document.statuses(), ending.summary);
        showPlaying(false);
        emit playEnded(row);
        if (ending.kind == ScriptPlayer::Ending::Kind::Failed)
            emit stepFailed(ending.row);
    });
}

void ScriptPlayback::playOrStop()
{
    if (isPlaying())
        m_player.stop();
    else
        start(0, int(m_document.rows().size()));
}

void ScriptPlayback::playFrom(int row)
{
    if (!isPlaying() && row >= 0)
        start(row, int(m_document.rows().size()));
}

void ScriptPlayback::stepOnce()
{
    const int row = selectedRow();
    if (isPlaying() || row < 0)
        return;
    start(row, row + 1, true);
}

void ScriptPlayback::end(const QString& reason)
{
    m_player.end(reason);
}

void ScriptPlayback::start(int from, int to, bool stepping)
{
    if (m_recorder.isRecording())
        return;
    m_stepping = stepping;
    const Script& script = m_document.script();
    // Both functions may be unset, and calling an empty std::function throws, so each has a
    // fallback.
    ScriptPlayer::Run run{from,
                          to,
                          variableValues ? variableValues() : QHash<QString, QString>(),
                          stepTimeout ? stepTimeout() : ScriptPlayer::DefaultStepTimeout,
                          {},
                          EmptyValue::Missing};
    // A refusal leaves the buttons as they were, since showPlaying(true) is not reached.
    if (const std::optional<QString> refused = m_player.play(script, std::move(run))) {
        m_document.setStatuses({}, u"Play did not start: "_s + *refused);
        return;
    }
    std::vector<QString> statuses(script.rows().size());
    // Stepping row 3 keeps the marks of rows 0 to 2 and blanks the rest; the smaller count guards
    // against a status list shorter than that.
    if (stepping) // the steps played one by one so far keep their marks
        std::copy_n(m_document.statuses().begin(),
                    std::min(std::size_t(from), m_document.statuses().size()), statuses.begin());
    m_document.setStatuses(std::move(statuses), playingLine());
    showPlaying(true);
}

void ScriptPlayback::showPlaying(bool playing)
{
    m_play->setText(playing ? u"Stop"_s : u"Play"_s);
    // Play stays enabled, as it is now the Stop button.
    m_step->setEnabled(!playing);
    emit playingChanged(playing);
}

int ScriptPlayback::selectedRow() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}
