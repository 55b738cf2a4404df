#pragma once

#include "script/Reach.h"
#include "script/StepEvidence.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The reasons a step gives, all declared here (the words of Check's fixes are written in
// FixReasons.cpp): why Check finds it fails or is fragile, why Play failed it or ended, why the
// reach rule found nothing, why the page refused. Every text names a form, a field or a value the
// same way.

// A text as reasons quote it: in double quotes, as it is.
QString quoted(const QString& text);

// How the user is told about a form or a field: `form 1 "signup"`, `field 8 "terms" (checkbox)`.
QString formDescription(int position, const QString& name);
QString fieldDescription(int position, const QString& name, const QString& type);

// How Play names the form a step's reference reached: as a name reached it, by that name; as a
// position did, by its description.
QString formFoundWords(const Reference& reference, const Candidate& form);

// Why a reference to a form (`owner` empty) or to a field of the form described by `owner`
// reaches nothing: `reached` is what `reach` gave, `names` the names there are to choose from
// (for the closest one), `count` how many forms or fields there are.
QString unreachedReason(const Reference& reference, const Reached& reached,
                        const QStringList& names, int count, const QString& owner = {});

// Whether `function` fits a field of `type`; when it does not, the reason, naming the function
// that fits.
std::optional<QString> functionMismatch(HostFunction function, const QString& type);

// How a reason names the value a step sets: "the value "it"", or for a secret, which no text
// shows, its variable: "the value of $password". `actual` is the value, its variable resolved.
QString valueWords(const StepValue& value, const QString& actual, const QSet<QString>& secrets);
// Why a list has no option for `valueWords`: its first option values, up to five.
QString missingOptionReason(const QString& valueWords, const QStringList& optionValues);

// Check's: what goes by position although a unique name would reach it; the form's name, the
// field's, or both, are given where that is so.
QString byPositionReason(const std::optional<QString>& formName,
                         const std::optional<QString>& fieldName);

// Play's: variables or expressions of the steps to play have no value, so play does not start;
// `missing` names every one.
QString unfilledValuesReason(const QStringList& missing);

// Play's: what the page had when a step's form or field was still not there after `waited`: a
// field's reference reached nothing in the form found (`formFound` set), or the form's reference
// reached nothing (`formFound` none). `names` are the names there were to choose from, `count`
// how many forms or fields there were.
struct Missing
{
    Reference form;
    Reference field;
    std::optional<QString> formFound; // the form found, as its name or position says it
    QStringList names;
    int count = 0;
};
QString notThereReason(const Missing& missing, std::chrono::seconds waited);
// Play's: what a step waits for while its field is not there: `field "email" of form "signup"`.
QString awaitedFieldWords(const Reference& form, const Reference& field);

// Play's: step number `step` did not play, as the page shown is on `site`, not on the site of
// the page `scriptPage` the step belongs to.
QString movedSiteReason(const QString& site, int step, const QString& scriptPage);
// Play's: the page a step opened had not loaded after `waited`.
QString notLoadedReason(std::chrono::seconds waited);
// Play's: a page row still saw the page `shown`, not its `address`, after `waited`.
QString otherPageReason(const QString& shown, const QString& address, std::chrono::seconds waited);

// The page's: it put a box the step ticked or cleared back, and kept it `checked` or not.
QString keptStateReason(bool checked);

// How a reason names a field the page found invalid: by its name when that name reaches it
// (`byName`), else by its description.
QString invalidFieldWords(const Candidate& field, bool byName);
// The page's: it refused to send `form` (as formFoundWords names it), with the message of its
// field found invalid when there is one (`field` as invalidFieldWords names it): `the page refused
// to send form "signup": field "email": Please fill out this field.`
QString unsentReason(const QString& form, const QString& field = {}, const QString& message = {});
// The page's: it cancelled sending `form` without a field's message, and opened no page within
// `waited`.
QString cancelledSendReason(const QString& form, std::chrono::seconds waited);
// Play's: a click on a submit button after which the page sent nothing and opened no page within
// `waited`.
QString ignoredClickReason(std::chrono::seconds waited);

// Play's, when it cannot start or ends without a step failing on its field.
extern const QString AlreadyPlayingReason;   // play was asked again while playing
extern const QString NothingToPlayReason;    // no rows to play
extern const QString StoppedReason;          // the user stopped it
extern const QString PageGoneReason;         // the page was closed under it
extern const QString PageNotAnsweringReason; // a question went unanswered
extern const QString NoAnswerReason;         // the page answered a step with nothing
extern const QString RendererEndedReason;    // the page's renderer ended
extern const QString ScriptNotTakenReason;   // the page did not keep Play's functions
extern const QString DisabledButtonReason;   // the submit button clicked is disabled

// Why a step that reaches `reached` is not the step it was, after "changed: ": `it now reaches
// field 4 "phone" (text), it saw "email" (label "E-mail")`.
QString changedReason(const SeenField& seen, const SeenField& reached);

// Check's fixes. What a field shares with what a step saw, as the fix's evidence names it:
// `same name, same label "E-mail", same id`.
struct SharedFacts
{
    bool name = false;
    std::optional<QString> label;
    bool id = false;
    bool placeholder = false;
    bool ariaLabel = false;
    std::optional<QString> value;      // a radio button's or a checkbox's
    bool optionValue = false;          // the list has an option of the step's value
    std::optional<QString> optionText; // the list has an option of the text that value showed
    bool position = false;
};
QString sharedFactsWords(const SharedFacts& shared);
// The evidence of a fix found by name alone: the name closest to a pasted step's, and a fragile
// step's own names.
extern const QString ClosestNameWords;
// The evidence of an accepted change: the step takes the field it reaches as it is now.
extern const QString AcceptedWords;
extern const QString UniqueNameWords;

// After a verdict, the fix offered: ` — fix: "user_email" (same label "E-mail", same id)`, with
// the form's new reference first when the fix changes it: ` — fix: form "join", "email" (…)`.
QString fixOfferedWords(const std::optional<Reference>& form, const Reference& field,
                        const QString& evidence);
// After a verdict that fails or changed, why there is no fix: ` — no safe fix: ` and the reason.
QString noSafeFixWords(const QString& reason);

// Why no fix is safe: the best two fields score alike (`two fields fit equally: 3 "email", 7
// "email2"`); no field of the page fits the function (`no field of this kind is left in form
// "signup"`, the form the step saw); none shares what the step saw; the best one is hidden from a
// step that saw a visible field, or disabled; no name of the form is close to the step's (`no
// field of this kind has a name close to "emial"`); the repaired step would not check ok.
// Fields of two forms go with their forms' descriptions (`0 "email" in form 2 "newsletter"`).
QString evenFieldsReason(const Candidate& best, const Candidate& next, const QString& bestForm = {},
                         const QString& nextForm = {});
QString noFieldLeftReason(const SeenForm& form);
extern const QString NothingAgreesReason;
QString hiddenFieldReason(const Candidate& best);
QString disabledFieldReason(const Candidate& best);
QString noCloseNameReason(const QString& name);
QString failingFixReason(const QString& reason);
// ... the best field stands in a form that is not the step's by what it saw (its name, id or
// action), nor the form its reference reaches;
QString otherFormReason(const Candidate& best, const QString& form);
// ... a password would go into a field that is no password field, or a plain value into a
// password field (`passwordStep`: the step types a password);
QString passwordCrossingReason(const Candidate& best, bool passwordStep);
// ... the page's new name or value would put a line break, an invisible or a direction character
// into the script's line.
extern const QString UnsafeTextReason;
// What a fix onto a field without a name adds to its evidence: the browser leaves such a field out
// of what it sends.
extern const QString UnnamedFieldWords;

// "Use for Step N" on a field the step's function does not fit; `mismatch` says which fits.
QString refusedFieldReason(int stepNumber, const QString& mismatch);
