// A step's questions to the page and what their answers lead to: where its field is, the action
// on it, and the answers of documents that are not the step's or lack Play's functions.
#include "play/ScriptPlayer.h"

#include "pagescripts/JsonAnswer.h"
#include "pagescripts/PlayScripts.h"
#include "script/PlayTexts.h"
#include "script/Reach.h"
#include "script/StepReasons.h"
#include "script/Variables.h"

#include <QJsonArray>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace Qt::StringLiterals;
using PageScripts::PlayAction;

namespace {

// How soon a field that is not there yet is looked for again: a field that comes shortly is
// taken shortly, and a page that waits for its field is asked a few dozen small questions.
constexpr std::chrono::milliseconds kLookAgain{50};

PageScripts::PlayReference playReference(const Reference& reference)
{
    return {reference.name, reference.position.value_or(-1)};
}

std::vector<Candidate> candidatesOf(const QJsonArray& array)
{
    std::vector<Candidate> candidates;
    candidates.reserve(std::size_t(array.size()));
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        candidates.push_back({object.value(u"position"_s).toInt(),
                              object.value(u"name"_s).toString(),
                              object.value(u"type"_s).toString()});
    }
    return candidates;
}

QStringList textsOf(const QJsonArray& array)
{
    QStringList texts;
    for (const QJsonValue& value : array)
        texts << value.toString();
    return texts;
}

} // namespace

void ScriptPlayer::beginStep(const ScriptStep& step)
{
    m_value.clear();
    if (step.value) {
        m_value = step.value->kind == StepValue::Kind::Variable
                      ? valueOfVariable(m_run.values, step.value->text)
                      : step.value->text;
    }
    lookUp(false);
}

const ScriptStep& ScriptPlayer::currentStep() const
{
    return *std::get<StepRow>(m_rows[std::size_t(m_row)]).step;
}

std::chrono::milliseconds ScriptPlayer::sinceStep() const
{
    return std::chrono::milliseconds(m_stepClock.elapsed());
}

void ScriptPlayer::lookUp(bool withNames)
{
    const ScriptStep& step = currentStep();
    if (withNames) {
        m_phase = Phase::Looking;
        ask(PageScripts::playLookup(playReference(step.form), playReference(step.field), true,
                                    m_site),
            [this](const QJsonObject& answer) { onLookup(answer, true); });
        return;
    }
    m_phase = Phase::Trying;
    m_loadsBeforeAction = m_loadsStarted;
    const HostFunctionRow function = hostFunctionRow(step.function);
    ask(PageScripts::playLookupAndAct(playReference(step.form), playReference(step.field),
                                      function.play, m_value, function.fitting(), m_site),
        [this](const QJsonObject& answer) { onTry(answer); });
}

void ScriptPlayer::onTry(const QJsonObject& answer)
{
    if (answer.contains(u"done"_s)) {
        m_phase = Phase::Acting;
        onAction(answer);
        return;
    }
    m_phase = Phase::Looking;
    if (m_loadsStarted > m_loadsBeforeAction) {
        // The document asked went meanwhile: look again in the one that came, as a look does.
        if (m_loadsEnded >= m_loadsStarted)
            lookUp(false);
        return;
    }
    onLookup(answer, false);
}

void ScriptPlayer::onLookup(const QJsonObject& answer, bool withNames)
{
    const ScriptStep& step = currentStep();
    const QJsonArray forms = answer.value(u"candidates"_s).toArray();
    const int formCount = answer.value(u"forms"_s).toInt();
    const std::vector<Candidate> formCandidates = candidatesOf(forms);
    const Reached form = reach(step.form, formCandidates, formCount);
    std::optional<Missing> missing;
    if (form.outcome == Reached::Outcome::SharedName) {
        fail(unreachedReason(step.form, form, {}, formCount));
        return;
    }
    if (form.outcome == Reached::Outcome::Found) {
        const auto found = std::find_if(forms.begin(), forms.end(), [&](const QJsonValue& value) {
            return value.toObject().value(u"position"_s).toInt() == form.position;
        });
        const QJsonObject formObject = found == forms.end() ? QJsonObject() : found->toObject();
        const Candidate formFound{form.position, formObject.value(u"name"_s).toString(), {}};
        const QString owner = formFoundWords(step.form, formFound);
        const int fieldCount = formObject.value(u"fields"_s).toInt();
        const std::vector<Candidate> fields =
            candidatesOf(formObject.value(u"fieldCandidates"_s).toArray());
        const Reached field = reach(step.field, fields, fieldCount);
        if (field.outcome == Reached::Outcome::SharedName) {
            fail(unreachedReason(step.field, field, {}, fieldCount, owner));
            return;
        }
        if (field.outcome == Reached::Outcome::Found) {
            const auto candidate =
                std::find_if(fields.begin(), fields.end(),
                             [&](const Candidate& c) { return c.position == field.position; });
            if (candidate == fields.end()) { // a position the page did not describe: ask again
                m_retry.start(kLookAgain);
                return;
            }
            if (const auto mismatch = functionMismatch(step.function, candidate->type)) {
                fail(*mismatch);
                return;
            }
            act(form.position, *candidate);
            return;
        }
        missing = Missing{step.form, step.field, owner,
                          textsOf(formObject.value(u"fieldNames"_s).toArray()), fieldCount};
    } else {
        missing = Missing{step.form, step.field, std::nullopt,
                          textsOf(answer.value(u"formNames"_s).toArray()), formCount};
    }
    if (withNames) {
        fail(notThereReason(*missing,
                            std::chrono::duration_cast<std::chrono::seconds>(m_run.stepTimeout)));
    } else if (sinceStep() >= m_run.stepTimeout) {
        lookUp(true);
    } else {
        m_retry.start(kLookAgain);
    }
}

void ScriptPlayer::act(int form, const Candidate& field)
{
    m_phase = Phase::Acting;
    m_loadsBeforeAction = m_loadsStarted;
    const PlayAction action{hostFunctionRow(currentStep().function).play,
                            form,
                            field.position,
                            field.name,
                            field.type,
                            m_value};
    ask(PageScripts::playAction(action, m_site),
        [this](const QJsonObject& answer) { onAction(answer); });
}

void ScriptPlayer::onAction(const QJsonObject& answer)
{
    if (answer.isEmpty()) {
        fail(NoAnswerReason);
        return;
    }
    if (answer.value(u"moved"_s).toBool()) { // the page changed since the look: look again
        lookUp(sinceStep() >= m_run.stepTimeout);
        return;
    }
    emit fieldReached();
    if (answer.value(u"missingOption"_s).toBool()) {
        fail(missingOptionReason(valueWords(*currentStep().value, m_value, m_secrets),
                                 textsOf(answer.value(u"options"_s).toArray())));
        return;
    }
    if (answer.contains(u"refused"_s)) {
        fail(keptStateReason(answer.value(u"refused"_s).toBool()));
        return;
    }
    const bool loading = m_loadsStarted > m_loadsBeforeAction && m_loadsEnded < m_loadsStarted;
    if (answer.value(u"navigates"_s).toBool() || loading) {
        m_phase = Phase::Loading;
        m_deadline.start(LoadTimeout);
        return;
    }
    if (answer.value(u"passwordField"_s).toBool())
        pass(PasswordFieldNotRead);
    else if (answer.contains(u"value"_s))
        pass(answer.value(u"value"_s).toString());
    else
        pass();
}

void ScriptPlayer::ask(const QString& source, std::function<void(const QJsonObject&)> answered)
{
    if (!m_page) {
        end(PageGoneReason);
        return;
    }
    const quint64 question = ++m_question;
    m_silence.start(AnswerTimeout);
    QPointer<ScriptPlayer> self(this);
    auto reply = [self, question, source, answered = std::move(answered)](const QString& text) {
        if (!self || self->m_question != question || !self->m_playing)
            return;
        self->m_silence.stop();
        self->take(source, readJsonAnswer(text).value_or(QJsonObject()), answered);
    };
    // Answered outside the engine's call, which the next question must not run inside.
    m_page->runJavaScript(source, QWebEngineScript::ApplicationWorld,
                          [self, reply = std::move(reply)](const QVariant& value) {
                              if (self)
                                  QTimer::singleShot(
                                      0, self, [reply, text = value.toString()] { reply(text); });
                          });
}

// A document that has not got Play's functions yet gets them, and the question goes again.
void ScriptPlayer::take(const QString& source, const QJsonObject& answer,
                        const std::function<void(const QJsonObject&)>& answered)
{
    if (const QJsonValue elsewhere = answer.value(u"elsewhere"_s); elsewhere.isString()) {
        fail(movedSiteReason(elsewhere.toString(), m_stepNumber, m_pageOfRow[std::size_t(m_row)]));
        return;
    }
    if (!answer.value(u"install"_s).toBool()) {
        m_installing = false;
        answered(answer);
        return;
    }
    if (std::exchange(m_installing, true)) {
        end(ScriptNotTakenReason);
        return;
    }
    ask(PageScripts::playInstaller(),
        [this, source, answered](const QJsonObject&) { ask(source, answered); });
}
