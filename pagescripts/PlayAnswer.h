#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What Play's questions (PlayScripts.h) answer, read. The page writes the answer's keys from the
// object playAnswerKeys() gives it, and this reader reads the same ones: each is named once.
namespace PageScripts {

// What tells a field from its neighbours, as a step's evidence holds it (see PlaySeen).
struct PlayFacts
{
    QString id;
    QString label;
    QString placeholder;
    QString ariaLabel;
    QString value; // a radio button's or a checkbox's; empty for any other type
};

// A form or a field that a lookup found possibly meant.
struct PlayCandidate
{
    int position = 0;
    QString name;
    QString type;                   // a field's
    std::optional<PlayFacts> facts; // a field's, when the question asked for them
};

struct PlayFormCandidate
{
    PlayCandidate form;
    int fields = 0; // how many fields the form has
    std::vector<PlayCandidate> fieldCandidates;
    QStringList fieldNames; // the first hundred, when asked for
};

// Why the form of a submit button a step clicked was not sent, and no navigation started: the
// button is disabled, a field was found invalid (by the browser, or by the page asking), the page
// cancelled the form's submit event, or no submit event came at all. The form (its fields' count),
// and the first field found invalid, or else one that is invalid afterwards, with its message and
// the form's fields whose names may equal its name.
struct PlayUnsent
{
    enum class How
    {
        Disabled,
        Invalid,
        Cancelled,
        Ignored,
    };
    How how = How::Ignored;
    PlayFormCandidate form;
    std::optional<PlayCandidate> field;
    QString message;
};

struct PlayAnswer
{
    bool given = false; // the page answered, as Play's questions answer
    // Whatever the question: the document is of another site (the site), or lacks Play's
    // functions.
    std::optional<QString> elsewhere;
    bool install = false;
    // A lookup's: the number of forms, the forms possibly meant, the first hundred form names
    // when asked for.
    int forms = 0;
    std::vector<PlayFormCandidate> candidates;
    QStringList formNames;
    // An action's: it was done, or the field moved since the lookup; a form was sent or a
    // navigation started; the value read (none from a password field, which says so); no option
    // had the value (the first option values); the checked state the page kept when it put a box
    // back; why a submit button's form was not sent.
    bool done = false;
    bool moved = false;
    bool navigates = false;
    std::optional<QString> value;
    bool passwordField = false;
    bool missingOption = false;
    QStringList options;
    std::optional<bool> refused;
    std::optional<PlayUnsent> unsent;
};

// The answer in `text`; not given when it is none (no answer, a broken or an unexpected one).
PlayAnswer readPlayAnswer(const QString& text);

// Pieces of Play's scripts: the object `answerKey` whose properties name the answers' keys; the
// answer of a document of another site, whose site is the expression `site`, and of a document
// without Play's functions, as expressions.
QString playAnswerKeys();
QString elsewhereAnswer(QStringView site);
QString installAnswer();

} // namespace PageScripts
