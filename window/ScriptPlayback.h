#pragma once

#include "play/ScriptPlayer.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <vector>

class PageAsker;
class QPushButton;
class QTreeWidget;
class QWebEnginePage;
class Recorder;
class ScriptDocument;

// The Script page's side of Play: the Play (Stop) and Step buttons and Play from Here, each
// row's status written into the script document as the player goes, and the row where it ended.
// Recording and playing exclude each other.
class ScriptPlayback : public QObject
{
    Q_OBJECT
public:
    ScriptPlayback(ScriptDocument& document, const Recorder& recorder, QWebEnginePage* page,
                   PageAsker& asker, QPushButton* play, QPushButton* step, QTreeWidget* list,
                   QObject* parent);

    bool isPlaying() const { return m_player.isPlaying(); }
    // Plays the whole script, or stops it when it plays.
    void playOrStop();
    // Plays from row `row` to the end.
    void playFrom(int row);
    // Plays the selected row, then selects the next.
    void stepOnce();
    // Ends play now, telling why.
    void end(const QString& reason);

    // What the user gave the script's variables, and how long a step looks for its field.
    std::function<QHash<QString, QString>()> variableValues;
    std::function<std::chrono::milliseconds()> stepTimeout;

signals:
    void playingChanged(bool playing);
    void stepStarted(int number, int total);
    // What play waits for and the seconds left, each second; empty when the wait ends.
    void waiting(const QString& text);
    void fieldReached();
    // Play ended; `row` is the step it ended on, or the next one after a single step.
    void playEnded(int row);
    // Play ended because the step at `row` failed (after playEnded).
    void stepFailed(int row);

private:
    // Plays rows [from, to); a single step keeps what the rows above it last said.
    void start(int from, int to, bool stepping = false);
    void showPlaying(bool playing);
    int selectedRow() const;

    ScriptDocument& m_document;
    const Recorder& m_recorder;
    QPushButton* m_play;
    QPushButton* m_step;
    QTreeWidget* m_list;
    ScriptPlayer m_player;
    bool m_stepping = false; // a single step: the next row is selected after it
};
