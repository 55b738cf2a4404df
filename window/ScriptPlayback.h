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
class ScriptTab;

// The Script page's side of Play: the Play (Stop) and Step buttons and Play from Here, the
// Check column filled row by row as the player goes, and the row selected where it ended.
// Recording and playing exclude each other.
class ScriptPlayback : public QObject
{
    Q_OBJECT
public:
    ScriptPlayback(ScriptTab& tab, Recorder& recorder, QWebEnginePage* page, PageAsker& asker,
                   QPushButton* play, QPushButton* step, QTreeWidget* list);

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
    void fieldReached();
    // Play ended; `row` is the step it ended on, which the page shows selected.
    void playEnded(int row);

private:
    void start(int from, int to);
    void showPlaying(bool playing);
    int selectedRow() const;

    ScriptTab& m_tab;
    Recorder& m_recorder;
    QPushButton* m_play;
    QPushButton* m_step;
    QTreeWidget* m_list;
    ScriptPlayer m_player;
    std::vector<QString> m_statuses;
    bool m_stepping = false; // a single step: the next row is selected after it
};
