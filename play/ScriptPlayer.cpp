#include "play/ScriptPlayer.h"

#include "pagescripts/JsonAnswer.h"
#include "pagescripts/PlayScripts.h"
#include "script/PageAddress.h"
#include "script/PlayTexts.h"
#include "script/Reach.h"
#include "script/Variables.h"

#include <QJsonArray>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace Qt::StringLiterals;
using PageScripts::PlayAction;

namespace {

// How soon a field that is not there yet is looked for again: a field that comes shortly is
// taken shortly, and a page that waits for its field is asked a few dozen small questions.
constexpr std::chrono::milliseconds kLookAgain{50};
// How often a page row looks at the address shown besides the engine's load signals.
constexpr std::chrono::milliseconds kAddressBeat{100};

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

PlayAction::Kind actionKind(HostFunction function)
{
    switch (function) {
    case HostFunction::SetFormInputValue:
    case HostFunction::SetFormTextAreaValue:
        return PlayAction::Kind::SetValue;
    case HostFunction::SetFormSelectValue:
        return PlayAction::Kind::Select;
    case HostFunction::SetFormInputChecked:
        return PlayAction::Kind::SetChecked;
    case HostFunction::GetFormInputChecked:
        return PlayAction::Kind::GetChecked;
    case HostFunction::GetFormInputValue:
    case HostFunction::GetFormTextAreaValue:
    case HostFunction::GetFormSelectValue:
        return PlayAction::Kind::GetValue;
    case HostFunction::ClickInput:
        break;
    }
    return PlayAction::Kind::Click;
}

QString formWords(const Reference& reference, const Candidate& form)
{
    return reference.position ? formDescription(form.position, form.name)
                              : u"form \"%1\""_s.arg(reference.name);
}

} // namespace

ScriptPlayer::ScriptPlayer(QWebEnginePage* page, QObject* parent)
    : QObject(parent)
    , m_page(page)
{
    m_retry.setSingleShot(true);
    m_deadline.setSingleShot(true);
    m_silence.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::Looking)
            lookUp(false);
        else if (m_phase == Phase::OnPageRow)
            checkPageRow();
    });
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::Loading)
            fail(u"the page it opened was not loaded after %1 s"_s.arg(LoadTimeout.count()));
        else if (m_phase == Phase::OnPageRow)
            fail(u"the page shown is %1, not %2 (waited %3 s)"_s.arg(
                pageRowAddress(m_page->url()),
                std::get<PageRow>(m_rows[std::size_t(m_row)]).address,
                QString::number(LoadTimeout.count())));
    });
    connect(&m_silence, &QTimer::timeout, this, [this] {
        if (m_loadsStarted > m_loadsEnded) { // the page is going; the question went with it
            ++m_question;
            if (m_phase == Phase::Trying) {
                // A question the page ran is answered: this one never ran, and nothing was done.
                m_phase = Phase::Looking;
                return;
            }
            m_phase = Phase::Loading;
            m_deadline.start(LoadTimeout);
            return;
        }
        end(u"the page did not answer"_s);
        emit pageNotAnswering();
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
                end(u"the page's renderer ended"_s);
        });
    });
}

ScriptPlayer::~ScriptPlayer() = default;

std::optional<QString> ScriptPlayer::play(const Script& script, Run run)
{
    if (m_playing)
        return u"the script is playing"_s;
    if (auto missing = missingValue(script, run.from, run.to, run.values))
        return missing;
    m_rows = script.rows();
    m_secrets = secretVariables(script);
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
        return u"there is nothing to play"_s;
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
    if (m_phase != Phase::Acting) // a step that waits has not begun to act
        finish({Ending::Kind::Stopped, m_row, {}, u"play was stopped"_s});
}

void ScriptPlayer::end(const QString& reason)
{
    if (m_playing)
        finish({Ending::Kind::Ended, m_row, {}, reason});
}

void ScriptPlayer::next()
{
    if (m_stopAsked) {
        finish({Ending::Kind::Stopped, m_row, {}, u"play was stopped"_s});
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
    if (std::holds_alternative<PageRow>(row)) {
        m_phase = Phase::OnPageRow;
        m_deadline.start(LoadTimeout);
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
    ask(PageScripts::playLookupAndAct(playReference(step.form), playReference(step.field),
                                      actionKind(step.function), m_value,
                                      typesFitting(step.function), m_site),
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
        const QString owner = formWords(step.form, formFound);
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
    const PlayAction action{
        actionKind(currentStep().function), form, field.position, field.name, field.type, m_value};
    ask(PageScripts::playAction(action, m_site),
        [this](const QJsonObject& answer) { onAction(answer); });
}

void ScriptPlayer::onAction(const QJsonObject& answer)
{
    if (answer.isEmpty()) {
        fail(u"the page gave no answer"_s);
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
        fail(answer.value(u"refused"_s).toString());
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
            m_silence.stop();
            m_retry.stop();
        } else if (m_loadsEnded >= m_loadsStarted) {
            lookUp(false);
        }
        break;
    case Phase::Loading:
        if (m_loadsStarted > m_loadsBeforeAction && m_loadsEnded >= m_loadsStarted)
            pass();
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

void ScriptPlayer::pass(const std::optional<QString>& value)
{
    m_phase = Phase::Idle;
    m_deadline.stop();
    m_retry.stop();
    if (std::holds_alternative<StepRow>(m_rows[std::size_t(m_row)]))
        ++m_stepsPlayed;
    emit rowPlayed(m_row, passedText(sinceStep(), value));
    next();
}

void ScriptPlayer::fail(const QString& reason)
{
    emit rowPlayed(m_row, failedText(reason));
    finish({Ending::Kind::Failed, m_row, {}, reason});
}

void ScriptPlayer::finish(Ending ending)
{
    m_playing = false;
    m_phase = Phase::Idle;
    ++m_question; // an answer still on its way is not waited for
    m_retry.stop();
    m_deadline.stop();
    m_silence.stop();
    // What the user typed for the variables, a password among them, is not kept past play.
    m_run.values.clear();
    m_value.clear();
    m_pageOfRow.clear();
    if (ending.kind != Ending::Kind::Played) {
        int number = 0;
        for (int at = 0; at <= std::min(std::max(m_row, 0), int(m_rows.size()) - 1); ++at)
            number += std::holds_alternative<StepRow>(m_rows[std::size_t(at)]) ? 1 : 0;
        ending.summary = stoppedSummary(std::max(number, 1), m_stepsInScript, ending.reason);
    }
    emit finished(ending);
}

void ScriptPlayer::ask(const QString& source, std::function<void(const QJsonObject&)> answered)
{
    if (!m_page) {
        end(u"the page is gone"_s);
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
        end(u"the page did not take Play's script"_s);
        return;
    }
    ask(PageScripts::playInstaller(),
        [this, source, answered](const QJsonObject&) { ask(source, answered); });
}
