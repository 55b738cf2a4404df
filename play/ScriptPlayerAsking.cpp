// How Play asks the page: one question at a time through the page's asker, its answer taken
// outside the engine's call; a document of another site fails the step, one without Play's
// functions gets them and is asked again, and a page that does not answer ends play.
#include "play/ScriptPlayer.h"

#include "pagescripts/PlayAnswer.h"
#include "pagescripts/PlayScripts.h"
#include "script/PlayTexts.h"
#include "script/StepReasons.h"

#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>

#include <utility>

using PageScripts::PlayAnswer;

void ScriptPlayer::ask(const QString& source, Answered answered)
{
    if (!m_page) {
        end(PageGoneReason);
        return;
    }
    const quint64 question = ++m_question;
    QPointer<ScriptPlayer> self(this);
    m_asker.ask(
        source, AnswerTimeout, this,
        [self, question, source, answered = std::move(answered)](const PageAsker::Answer& answer) {
            // Taken outside the engine's call, which the next question must not run in.
            QTimer::singleShot(0, self, [self, question, source, answered, answer] {
                if (!self || self->m_question != question || !self->m_playing)
                    return;
                switch (answer.end) {
                case PageAsker::Answer::End::Answered:
                    self->take(source, PageScripts::readPlayAnswer(answer.text), answered);
                    break;
                case PageAsker::Answer::End::NotInTime:
                    self->unanswered();
                    break;
                case PageAsker::Answer::End::PageGone:
                    self->end(RendererEndedReason);
                    break;
                }
            });
        });
}

void ScriptPlayer::unanswered()
{
    if (m_loadsStarted > m_loadsEnded) { // the page is going; the question went with it
        if (m_phase == Phase::Trying) {
            // A question the page ran is answered: this one never ran, and nothing was done.
            m_phase = Phase::Looking;
            if (m_stopAsked)
                finishStopped();
            return;
        }
        m_phase = Phase::Loading;
        m_deadline.start(LoadTimeout);
        beginWait(AwaitedLoad, LoadTimeout);
        return;
    }
    // The asker marks a page stuck on its document, and the program asks the user about it.
    end(PageNotAnsweringReason);
}

// A document that has not got Play's functions yet gets them, and the question goes again.
void ScriptPlayer::take(const QString& source, const PlayAnswer& answer, const Answered& answered)
{
    if (answer.elsewhere) {
        fail(movedSiteReason(*answer.elsewhere, m_stepNumber, m_pageOfRow[std::size_t(m_row)]));
        return;
    }
    if (!answer.install) {
        m_installing = false;
        answered(answer);
        return;
    }
    if (std::exchange(m_installing, true)) {
        end(ScriptNotTakenReason);
        return;
    }
    ask(PageScripts::playInstaller(), [this, source, answered](const PlayAnswer&) {
        if (m_stopAsked) // the step's question has not acted yet
            finishStopped();
        else
            ask(source, answered);
    });
}
