#pragma once

#include "evaluator/PageAsker.h"
#include "script/Script.h"
#include "script/StepResult.h"
#include "script/Variables.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWebEngineLoadingInfo>

#include <chrono>
#include <functional>
#include <optional>

class QWebEnginePage;
struct Candidate;
namespace PageScripts {
struct PlayAnswer;
struct PlayCandidate;
struct PlayUnsent;
} // namespace PageScripts

// Plays rows of a script on the page shown, as the host would, one step after the other, and
// stops at the first one that fails. Each step asks the page to look for its field and act on it
// at once where the outcome is certain; otherwise (again and again until the field is there, up
// to the step timeout) it resolves the references with the rule Check uses (script/Reach), then
// acts on the field with a second question. A step that keeps what it saw acts at once only on a
// field identical to it; any other field reached is judged by the rule Check uses for a changed
// field (script/FieldChange), and a changed one is never acted on. A page row waits until the
// page shown is at its address. A click on a submit button passes once its form is sent or a page
// opens, and fails with the page's reason when the page refused the form or ignored the click.
// While it waits for a field, a page or a form to be sent, it tells what it waits for each second.
// It runs on timers and on the page's answers, which the asker brings; it never waits inside a call
// and never asks the page from an engine hook.
class ScriptPlayer : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds DefaultStepTimeout{5};
    // How long a navigation a step started, or a page row, may take.
    static constexpr std::chrono::seconds LoadTimeout{30};
    // How long one question may go unanswered before the page counts as not answering (and the
    // asker marks it so).
    static constexpr std::chrono::seconds AnswerTimeout{4};

    struct Run
    {
        int from = 0; // the rows [from, to) of the script
        int to = 0;
        QHash<QString, QString> values; // the variables' values; forgotten when play ends
        std::chrono::milliseconds stepTimeout = DefaultStepTimeout;
        // Variables (case-folded) whose values no text shows, beyond those the script keeps
        // secret: values handed in from outside.
        QSet<QString> secrets;
        EmptyValue emptyValues = EmptyValue::Missing;
    };

    // How play ended. `row` is the last row played (the failing one when it failed), -1 when none.
    struct Ending
    {
        enum class Kind
        {
            Played,  // every step passed
            Failed,  // a step failed: `reason`
            Stopped, // the user stopped it
            Ended,   // the page went away under it, or stopped answering: `reason`
        };
        Kind kind = Kind::Played;
        int row = -1;
        QString summary;
        QString reason;
    };

    // Plays on `page`, asking it through `asker`, which must outlive this object.
    ScriptPlayer(QWebEnginePage* page, PageAsker& asker, QObject* parent = nullptr);
    ~ScriptPlayer() override;

    bool isPlaying() const { return m_playing; }
    // Starts playing `run` over a copy of `script`'s rows; the reason when it cannot (a variable
    // without a value, or nothing to play).
    std::optional<QString> play(const Script& script, Run run);
    // Ends play once the current step is done: a step whose question may already act on the page
    // waits for the page's answer and ends as it did.
    void stop();
    // Ends play now, for `reason`: the page went away, or does not answer.
    void end(const QString& reason);

signals:
    // A step starts: its row, its number among the script's steps and their count.
    void stepStarted(int row, int number, int total);
    // The step's field is kept in the page as the element outlined (see
    // PageScripts::outlinedBox), and comes into view with the page's next frame.
    void fieldReached();
    // A row ended: a step with what Play found of it, a page row passed.
    void rowPlayed(int row, const StepResult& result);
    // What play waits for and the seconds left, each second from the first second of a wait on
    // (a field, a page, a form to be sent); empty once a wait that was told ends.
    void waiting(const QString& text);
    void finished(const ScriptPlayer::Ending& ending);

private:
    enum class Phase
    {
        Idle,
        Trying,    // asking the page to act on the step's field where it surely finds it
        Looking,   // asking where the step's field is
        Acting,    // the step acts on its field
        Loading,   // a navigation the step started is under way
        Sending,   // a submit button's form was not sent: the page may still send it
        OnPageRow, // waiting for the page shown to be at a page row's address
    };

    void next();
    void beginRow();
    void beginStep(const ScriptStep& step);
    void lookUp(bool withNames);
    void onTry(const PageScripts::PlayAnswer& answer);
    void onLookup(const PageScripts::PlayAnswer& answer, bool withNames);
    // Acts on the field reached, unless the step saw another field there: a step with evidence
    // stops, failed, where Check would call its field changed.
    void actUnlessChanged(int form, const PageScripts::PlayCandidate& field);
    void act(int form, const Candidate& field);
    void onAction(const PageScripts::PlayAnswer& answer);
    // The form of the submit button clicked was not sent: fails the step, or waits for the page
    // to send it after all.
    void awaitSend(const PageScripts::PlayUnsent& unsent);
    void checkPageRow();
    // A wait for `awaited`, which lasts up to `limit`, begins (replacing the wait told, if any),
    // or ends.
    void beginWait(const QString& awaited, std::chrono::milliseconds limit);
    void endWait();
    void tellWait();
    void onLoadingChanged(QWebEngineLoadingInfo::LoadStatus status);
    void pass(const std::optional<QString>& value = {});
    void fail(const QString& reason);
    // Fails the step as one whose field changed, for `reason` (as changeReason gives it).
    void failChanged(const QString& reason);
    void finish(Ending ending);
    // Ends play stopped at the current row, which did nothing.
    void finishStopped();
    using Answered = std::function<void(const PageScripts::PlayAnswer&)>;
    // Sends `source` into the page; `answered` gets the answer, later, outside the engine's call.
    void ask(const QString& source, Answered answered);
    void take(const QString& source, const PageScripts::PlayAnswer& answer,
              const Answered& answered);
    // The current question got no answer in time.
    void unanswered();
    std::chrono::milliseconds sinceStep() const;
    const StepRow& currentRow() const;
    const ScriptStep& currentStep() const;

    QPointer<QWebEnginePage> m_page;
    PageAsker& m_asker;
    std::vector<ScriptRow> m_rows;
    Run m_run;
    bool m_playing = false;
    bool m_stopAsked = false;
    Phase m_phase = Phase::Idle;
    int m_row = -1;
    int m_stepsPlayed = 0;
    int m_stepsInRun = 0;
    int m_stepsInScript = 0;
    QSet<QString> m_secrets;          // the variables whose values no text shows
    std::vector<QString> m_pageOfRow; // the address of the page each row belongs to
    QString m_site;                   // the site the current step may act on
    int m_stepNumber = 0;             // the current step's number among the script's steps
    QString m_value;                  // the step's value, its variable or expression resolved
    bool m_installing = false;        // Play's functions were sent to the document shown
    quint64 m_question = 0;           // tells the answer of the current question from older ones
    int m_loadsStarted = 0;
    int m_loadsEnded = 0;
    int m_loadsBeforeAction = 0;
    QElapsedTimer m_playClock;
    QElapsedTimer m_stepClock;
    QTimer m_retry;    // the next look for a field that is not there yet
    QTimer m_deadline; // the step timeout, or the load's
    QString m_unsent;  // why the step fails when the page does not send its form after all
    // The wait play tells of: what it awaits, how long it may last, since when, and whether it
    // has been told.
    QString m_awaited;
    std::chrono::milliseconds m_waitLimit{0};
    QElapsedTimer m_waitClock;
    QTimer m_countdown;
    bool m_waitTold = false;
};
