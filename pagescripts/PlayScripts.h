#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The scripts Play sends into the page, one small question per step, in the program's own script
// world: they reach the page's forms and fields through the interfaces' own getters, setters and
// methods, which the page's scripts cannot replace there. Their answers are read as a PlayAnswer
// (PlayAnswer.h).
namespace PageScripts {

// Each question below acts only on a document of `site` (scheme, host and port, as
// "http://127.0.0.1:8765" or "file://"); a document of another site answers with its site
// (`elsewhere`), whatever the question.

// What the questions below call, installed once per document under a symbol of the program's
// world: each question is then a line, which the engine compiles at once. A question to a
// document without it answers `install`.
QString playInstaller();

// A form or a field as a script's reference gives it: by name, or by position when `position`
// is not negative.
struct PlayReference
{
    QString name;
    int position = -1;
};

// What a step saw of its field, as its evidence keeps it: its name, type, id, the text of its
// labels, its placeholder and aria-label, and a radio button's or a checkbox's value (empty for
// any other type).
struct PlaySeen
{
    QString name;
    QString type;
    QString id;
    QString label;
    QString placeholder;
    QString ariaLabel;
    QString value;
};

// Where a step's field may be. Answers the number of forms, and the forms whose names may equal
// the form reference's (or the form at its position) with the fields whose names may equal the
// field reference's (or the field at its position), a superset the program decides among.
// `withNames` adds the names of the forms and of each candidate's fields (the first hundred), for
// telling what there is when the field is not. With `seen`, each field candidate comes with its
// facts (PlayFacts), for the program to tell whether it is the field the step saw.
QString playLookup(const PlayReference& form, const PlayReference& field, bool withNames,
                   const QString& site, const std::optional<PlaySeen>& seen = std::nullopt);

// What a step does to its field once the program has found it.
struct PlayAction
{
    enum class Kind
    {
        SetValue,   // the value through the element's own setter, then input and change
        Select,     // the option whose value is `value` becomes the selection
        SetChecked, // a click when the state must change; a radio button is cleared directly
        Click,
        GetValue,
        GetChecked,
    };
    Kind kind = Kind::Click;
    int form = 0;
    int field = 0;
    // The field's name and type as the lookup found them: a field that is no longer so answers
    // `moved` and is looked for again.
    QString name;
    QString type;
    QString value; // the text to set; "1" or "0" for SetChecked
};

// Does `action` and answers `done`, with the value read (none from a field that is, was or looks
// like a password field), whether a form was sent or a navigation started, why the form of a
// submit button clicked was not sent when neither was so, the first option values when no option
// has the value, or, when the page put a box back, the checked state it kept. The field is kept
// as the
// element outlined (see outlinedBox) and scrolled into view with the page's next frame.
QString playAction(const PlayAction& action, const QString& site);

// The lookup and the action in one question. The page acts at once, answering as playAction,
// only where the outcome is certain: each reference is a position below the count, or a name
// whose superset of possibly equal names holds one candidate named identically, and the field's
// type is one of `fits` (the types the step's function fits, as the program's rule lists them),
// and, with `seen`, the field is identical to it in every fact (type, name, id, labels' text, a
// radio button's or a checkbox's value). Anything else is answered as playLookup without names,
// for the program to decide.
QString playLookupAndAct(const PlayReference& form, const PlayReference& field,
                         PlayAction::Kind kind, const QString& value, const QStringList& fits,
                         const QString& site, const std::optional<PlaySeen>& seen = std::nullopt);

// The fields of the page's forms that may agree with `seen` (a superset: those whose names may
// equal its name, or without one, whose id, else labels' text, else value is its), with their
// facts, answered in a lookup's shape; only forms with such fields are candidates. Asked only
// when the field a step reached disagrees with what it saw.
QString playAgreeing(const PlaySeen& seen, const QString& site);

} // namespace PageScripts
