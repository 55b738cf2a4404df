// A step's questions to the page and what their answers lead to: where its field is, whether it
// is still the field the step saw, and the action on it.
#include "play/ScriptPlayer.h"

#include "pagescripts/PlayAnswer.h"
#include "pagescripts/PlayScripts.h"
#include "script/FieldChange.h"
#include "script/PlayTexts.h"
#include "script/Reach.h"
#include "script/StepReasons.h"
#include "script/Variables.h"

#include <QTimer>

using namespace Qt::StringLiterals;
using PageScripts::PlayAction;
using PageScripts::PlayAnswer;

namespace {

// How soon a field that is not there yet is looked for again: a field that comes shortly is
// taken shortly, and a page that waits for its field is asked a few dozen small questions.
constexpr std::chrono::milliseconds kLookAgain{50};

PageScripts::PlayReference playReference(const Reference& reference)
{
    return {reference.name, reference.position.value_or(-1)};
}

Candidate candidateOf(const PageScripts::PlayCandidate& candidate)
{
    return {candidate.position, candidate.name, candidate.type};
}

std::vector<Candidate> candidatesOf(const std::vector<PageScripts::PlayCandidate>& found)
{
    std::vector<Candidate> candidates;
    candidates.reserve(found.size());
    for (const PageScripts::PlayCandidate& candidate : found)
        candidates.push_back(candidateOf(candidate));
    return candidates;
}

// What the step saw of its field, for the page to compare; none for a step without evidence.
std::optional<PageScripts::PlaySeen> playSeen(const StepRow& row)
{
    if (!row.seen)
        return std::nullopt;
    const SeenField& field = row.seen->field;
    return PageScripts::PlaySeen{field.name,        field.type,      field.id,   field.label,
                                 field.placeholder, field.ariaLabel, field.value};
}

// A field as the rule for a changed field takes it: what the page answered of it.
SeenField seenFieldOf(const PageScripts::PlayCandidate& candidate)
{
    SeenField field;
    field.position = candidate.position;
    field.name = candidate.name;
    field.type = candidate.type;
    if (candidate.facts) {
        field.id = candidate.facts->id;
        field.label = candidate.facts->label;
        field.placeholder = candidate.facts->placeholder;
        field.ariaLabel = candidate.facts->ariaLabel;
        field.value = candidate.facts->value;
    }
    return field;
}

// Whether a field of the page other than the one at `reached` in form `form` agrees with `seen`,
// among the fields the page answered as possibly agreeing.
bool anotherAgrees(const PlayAnswer& answer, int form, int reached, const SeenField& seen)
{
    for (const PageScripts::PlayFormCandidate& candidate : answer.candidates) {
        for (const PageScripts::PlayCandidate& field : candidate.fieldCandidates) {
            const bool isReached = candidate.form.position == form && field.position == reached;
            if (!isReached && agreesWithSeen(seen, seenFieldOf(field)))
                return true;
        }
    }
    return false;
}

// How a reason names the field the page found invalid, by its name where that reaches it; none
// when there is none.
QString invalidFieldOf(const PageScripts::PlayUnsent& unsent)
{
    if (!unsent.field)
        return {};
    const PageScripts::PlayCandidate& field = *unsent.field;
    const Reached byName = reach(Reference::named(field.name),
                                 candidatesOf(unsent.form.fieldCandidates), unsent.form.fields);
    return invalidFieldWords(candidateOf(field), !field.name.isEmpty() &&
                                                     byName.outcome == Reached::Outcome::Found &&
                                                     byName.position == field.position);
}

} // namespace

void ScriptPlayer::beginStep(const ScriptStep& step)
{
    m_value = step.value ? actualValue(*step.value, m_run.values) : QString();
    beginWait(awaitedFieldWords(step.form, step.field), m_run.stepTimeout);
    lookUp(false);
}

const StepRow& ScriptPlayer::currentRow() const
{
    return std::get<StepRow>(m_rows[std::size_t(m_row)]);
}

const ScriptStep& ScriptPlayer::currentStep() const
{
    return *currentRow().step;
}

std::chrono::milliseconds ScriptPlayer::sinceStep() const
{
    return std::chrono::milliseconds(m_stepClock.elapsed());
}

void ScriptPlayer::lookUp(bool withNames)
{
    if (m_stopAsked) { // the step has done nothing yet
        finishStopped();
        return;
    }
    const ScriptStep& step = currentStep();
    if (withNames) {
        m_phase = Phase::Looking;
        ask(PageScripts::playLookup(playReference(step.form), playReference(step.field), true,
                                    m_site, playSeen(currentRow())),
            [this](const PlayAnswer& answer) { onLookup(answer, true); });
        return;
    }
    m_phase = Phase::Trying;
    m_loadsBeforeAction = m_loadsStarted;
    const HostFunctionRow function = hostFunctionRow(step.function);
    ask(PageScripts::playLookupAndAct(playReference(step.form), playReference(step.field),
                                      function.play, m_value, function.fitting(), m_site,
                                      playSeen(currentRow())),
        [this](const PlayAnswer& answer) { onTry(answer); });
}

void ScriptPlayer::onTry(const PlayAnswer& answer)
{
    if (answer.done) {
        m_phase = Phase::Acting;
        onAction(answer);
        return;
    }
    m_phase = Phase::Looking;
    if (m_stopAsked) { // the page did not act
        finishStopped();
        return;
    }
    if (m_loadsStarted > m_loadsBeforeAction) {
        // The document asked went meanwhile: look again in the one that came, as a look does.
        if (m_loadsEnded >= m_loadsStarted)
            lookUp(false);
        return;
    }
    onLookup(answer, false);
}

void ScriptPlayer::onLookup(const PlayAnswer& answer, bool withNames)
{
    const ScriptStep& step = currentStep();
    const int formCount = answer.forms;
    std::vector<Candidate> formCandidates;
    for (const PageScripts::PlayFormCandidate& candidate : answer.candidates)
        formCandidates.push_back(candidateOf(candidate.form));
    const Reached form = reach(step.form, formCandidates, formCount);
    std::optional<Missing> missing;
    if (form.outcome == Reached::Outcome::SharedName) {
        fail(unreachedReason(step.form, form, {}, formCount));
        return;
    }
    if (form.outcome == Reached::Outcome::Found) {
        const auto found = std::find_if(
            answer.candidates.begin(), answer.candidates.end(),
            [&](const auto& candidate) { return candidate.form.position == form.position; });
        const PageScripts::PlayFormCandidate formFound =
            found == answer.candidates.end() ? PageScripts::PlayFormCandidate{} : *found;
        const QString owner = formFoundWords(step.form, {form.position, formFound.form.name, {}});
        const int fieldCount = formFound.fields;
        const std::vector<Candidate> fields = candidatesOf(formFound.fieldCandidates);
        const Reached field = reach(step.field, fields, fieldCount);
        if (field.outcome == Reached::Outcome::SharedName) {
            fail(unreachedReason(step.field, field, {}, fieldCount, owner));
            return;
        }
        if (field.outcome == Reached::Outcome::Found) {
            const auto candidate =
                std::find_if(formFound.fieldCandidates.begin(), formFound.fieldCandidates.end(),
                             [&](const auto& c) { return c.position == field.position; });
            if (candidate == formFound.fieldCandidates.end()) {
                m_retry.start(kLookAgain); // a position the page did not describe: ask again
                return;
            }
            if (const auto mismatch = functionMismatch(step.function, candidate->type)) {
                fail(*mismatch);
                return;
            }
            actUnlessChanged(form.position, *candidate);
            return;
        }
        missing = Missing{step.form, step.field, owner, formFound.fieldNames, fieldCount};
    } else {
        missing = Missing{step.form, step.field, std::nullopt, answer.formNames, formCount};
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

void ScriptPlayer::actUnlessChanged(int form, const PageScripts::PlayCandidate& field)
{
    const std::optional<StepEvidence>& seen = currentRow().seen;
    if (!seen) {
        act(form, candidateOf(field));
        return;
    }
    const SeenField reached = seenFieldOf(field);
    const bool byName = !currentRow().step->field.position.has_value();
    if (const auto reason = changeReason(seen->field, reached, byName, false)) {
        failChanged(*reason);
        return;
    }
    if (agreesWithSeen(seen->field, reached, byName)) {
        act(form, candidateOf(field));
        return;
    }
    // Changed only if another field of the page is the one the step saw: the page tells which
    // may be, and the rule decides.
    m_phase = Phase::Looking;
    ask(PageScripts::playAgreeing(*playSeen(currentRow()), m_site),
        [this, form, field, reached, byName](const PlayAnswer& answer) {
            if (!answer.given) {
                fail(NoAnswerReason);
                return;
            }
            const SeenField& saw = currentRow().seen->field;
            if (const auto reason = changeReason(saw, reached, byName,
                                                 anotherAgrees(answer, form, field.position, saw)))
                failChanged(*reason);
            else
                act(form, candidateOf(field));
        });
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
        [this](const PlayAnswer& answer) { onAction(answer); });
}

void ScriptPlayer::onAction(const PlayAnswer& answer)
{
    if (!answer.given) {
        fail(NoAnswerReason);
        return;
    }
    if (answer.moved) { // the page changed since the look: look again
        lookUp(sinceStep() >= m_run.stepTimeout);
        return;
    }
    endWait(); // the field was there
    emit fieldReached();
    if (answer.missingOption) {
        fail(missingOptionReason(valueWords(*currentStep().value, m_value, m_secrets),
                                 answer.options));
        return;
    }
    if (answer.refused) {
        fail(keptStateReason(*answer.refused));
        return;
    }
    const bool loading = m_loadsStarted > m_loadsBeforeAction && m_loadsEnded < m_loadsStarted;
    if (answer.navigates || loading) {
        m_phase = Phase::Loading;
        m_deadline.start(LoadTimeout);
        beginWait(AwaitedLoad, LoadTimeout);
        return;
    }
    if (answer.unsent) {
        awaitSend(*answer.unsent);
        return;
    }
    if (answer.passwordField)
        pass(PasswordFieldNotRead);
    else
        pass(answer.value);
}

void ScriptPlayer::awaitSend(const PageScripts::PlayUnsent& unsent)
{
    using How = PageScripts::PlayUnsent::How;
    const auto waited = std::chrono::duration_cast<std::chrono::seconds>(m_run.stepTimeout);
    const QString form = formFoundWords(currentStep().form, candidateOf(unsent.form.form));
    QString reason;
    if (unsent.how == How::Disabled)
        reason = DisabledButtonReason;
    else if (unsent.how == How::Ignored)
        reason = ignoredClickReason(waited);
    else if (unsent.how == How::Cancelled && !unsent.field)
        reason = cancelledSendReason(form, waited);
    else
        reason = unsentReason(form, invalidFieldOf(unsent), unsent.message);
    if (unsent.how == How::Disabled || unsent.how == How::Invalid) {
        fail(reason);
        return;
    }
    // The page may send the form from its own script later, or after a check of its own.
    m_phase = Phase::Sending;
    m_unsent = reason;
    m_deadline.start(m_run.stepTimeout);
    beginWait(awaitedSend(form), m_run.stepTimeout);
}
