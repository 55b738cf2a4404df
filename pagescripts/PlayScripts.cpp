/*
 * Builds the JavaScript texts that find a form field in a page and act on it. The installer's text
 * defines the page-side functions and leaves them in an object kept on the window; a question's
 * text is a short call of one of them. A question packs its arguments into a JSON object, and two
 * checks run before the call: the document's site, then whether the functions were installed for
 * this very document. So the installer must have run in a document before a question gets more
 * than an install answer there. Nothing is remembered on the C++ side between questions.
 */
#include "pagescripts/PlayScripts.h"

#include "pagescripts/NamesIndex.h"
#include "pagescripts/PlayActionPiece.h"
#include "pagescripts/PlayAnswer.h"
#include "pagescripts/ScriptPieces.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringBuilder>

namespace PageScripts {
namespace {

using namespace ScriptPieces;

// Texts from the script reach the page as JSON, which is also a JavaScript literal.
QString literal(const QJsonObject& object)
{
    // The escaping keeps a quote or a line break in a name from ending the literal: the name a"b
    // gives {"name":"a\"b"}. QJsonDocument holds an object or an array at its top, so a single
    // text has to travel as a property of an object.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Exactly one of the two keys is written, because the page's at() chooses by whether `position` is
// undefined: a name sent along with a position would be ignored there.
QJsonObject referenceObject(const PlayReference& reference)
{
    // Zero is a real position, the first form or field. A position past the end is not caught
    // here: with 2 forms, {"position":2} makes at() return an empty list, so the lookup has no
    // candidates.
    if (reference.position >= 0)
        return {{QStringLiteral("position"), reference.position}};
    return {{QStringLiteral("name"), reference.name}};
}

// These functions rely on the pieces placed around them by playInstaller(): own, answerOf, the
// name readers, answerKey, the shared `names` index and perform. Inside firstNames a local array
// hides that index. lookup lists a matched form even when none of its fields match, while agreeing
// leaves such forms out. lookupAndAct drops to lookup at the first doubt: with fits ["text"], a
// field of type "checkbox" gives indexOf -1 and is not touched. agreeing filters by the first fact
// that is not empty: a seen field with no name or id but the label "Email" is compared by label
// alone.
constexpr QStringView kLookup = uR"js(
// The facts of a field that tell it from its neighbours, as a step's evidence holds them: its
// id, the text of its labels, its placeholder and aria-label (read as a check reads them), and a
// radio button's or a checkbox's value (the page's name for that choice; no other field's value
// is ever read).
var factsOf = function (field) {
  var type = elementType(field);
  var attribute = function (name) {
    return answerOf(function () {
      return cutFact(collapsed(Element.prototype.getAttribute.call(field, name)));
    });
  };
  var facts = {
    [answerKey.id]: answerOf(function () {
      return cutFact(textOf(own(Element.prototype, 'id', field)));
    }),
    [answerKey.label]: answerOf(labelFact, field),
    [answerKey.placeholder]: attribute('placeholder'),
    [answerKey.ariaLabel]: attribute('aria-label'), [answerKey.value]: ''
  };
  if (field instanceof HTMLInputElement && (type === 'radio' || type === 'checkbox'))
    facts[answerKey.value] = answerOf(function () {
      return own(HTMLInputElement.prototype, 'value', field);
    });
  return facts;
};
// A field as a lookup answers it, with its facts when the step saw what it reached.
var described = function (elements, e, seen) {
  var element = elements[e];
  var field = { [answerKey.position]: e, [answerKey.name]: elementName(element),
                [answerKey.type]: elementType(element) };
  if (seen) Object.assign(field, factsOf(element));
  return field;
};
// Whether `field` is, in every fact, the one the step saw: then the program's rule could not call
// it changed. Anything less the program decides.
var sameAsSeen = function (field, seen) {
  var facts = factsOf(field);
  return elementType(field) === seen.type && elementName(field) === seen.name &&
         facts[answerKey.id] === seen.id && facts[answerKey.label] === seen.label &&
         facts[answerKey.placeholder] === seen.placeholder &&
         facts[answerKey.ariaLabel] === seen.ariaLabel && facts[answerKey.value] === seen.value;
};
var at = function (reference, list, key, nameOf) {
  if (reference.position === undefined)
    return names.positionsLike(key, list, reference.name, nameOf);
  return reference.position < list.length ? [reference.position] : [];
};
var lookup = function (ask) {
var forms = own(Document.prototype, 'forms', document);
var firstNames = function (list, nameOf) {
  var names = [];
  for (var i = 0; i < list.length && names.length < 100; ++i) names.push(nameOf(list[i]));
  return names;
};
var answer = { [answerKey.forms]: forms.length, [answerKey.candidates]: [] };
at(ask.form, forms, document, formName).forEach(function (f) {
  var form = forms[f];
  var elements = own(HTMLFormElement.prototype, 'elements', form);
  var candidate = { [answerKey.position]: f, [answerKey.name]: formName(form),
                    [answerKey.fields]: elements.length, [answerKey.fieldCandidates]: [] };
  at(ask.field, elements, form, elementName).forEach(function (e) {
    candidate[answerKey.fieldCandidates].push(described(elements, e, ask.seen));
  });
  if (ask.withNames) candidate[answerKey.fieldNames] = firstNames(elements, elementName);
  answer[answerKey.candidates].push(candidate);
});
if (ask.withNames) answer[answerKey.formNames] = firstNames(forms, formName);
return JSON.stringify(answer);
};

// What a reference reaches for certain, as the program's rule would decide: the element at its
// position, or the one element of the names that may equal its name when that name is identical
// to the reference's (identical names fold equal, and no other name there could). Null when the
// program must decide.
var surely = function (reference, list, key, nameOf) {
  var found = at(reference, list, key, nameOf);
  if (found.length !== 1) return null;
  var element = list[found[0]];
  if (reference.position === undefined && nameOf(element) !== reference.name) return null;
  return element;
};

// One round trip for the common step: the field is acted on at once when the references reach it
// for certain and its type is one the step's function fits; otherwise the answer is the lookup's.
var lookupAndAct = function (ask) {
  var forms = own(Document.prototype, 'forms', document);
  var form = surely(ask.form, forms, document, formName);
  var field = form &&
              surely(ask.field, own(HTMLFormElement.prototype, 'elements', form), form, elementName);
  if (!field || ask.fits.indexOf(elementType(field)) < 0) return lookup(ask);
  if (ask.seen && !sameAsSeen(field, ask.seen)) return lookup(ask);
  return perform(field, ask);
};

// The fields of the page's forms that may agree with what a step saw, with their facts: a field
// agrees only when every fact the step saw agrees, so those whose names may equal the seen name,
// or, without one, whose id, else label, placeholder, aria-label or value is the seen one, are a
// superset the program decides among.
var agreeing = function (ask) {
  var seen = ask.seen;
  var forms = own(Document.prototype, 'forms', document);
  var answer = { [answerKey.forms]: forms.length, [answerKey.candidates]: [] };
  var key = seen.name          ? null
            : seen.id          ? answerKey.id
            : seen.label       ? answerKey.label
            : seen.placeholder ? answerKey.placeholder
            : seen.ariaLabel   ? answerKey.ariaLabel
                               : answerKey.value;
  for (var f = 0; f < forms.length; ++f) {
    var form = forms[f];
    var elements = own(HTMLFormElement.prototype, 'elements', form);
    var positions = [];
    if (!key) {
      positions = names.positionsLike(form, elements, seen.name, elementName);
    } else {
      var wanted = key === answerKey.id            ? seen.id
                   : key === answerKey.label       ? seen.label
                   : key === answerKey.placeholder ? seen.placeholder
                   : key === answerKey.ariaLabel   ? seen.ariaLabel
                                                   : seen.value;
      for (var e = 0; e < elements.length; ++e)
        if (factsOf(elements[e])[key] === wanted) positions.push(e);
    }
    if (!positions.length) continue;
    answer[answerKey.candidates].push({
      [answerKey.position]: f, [answerKey.name]: formName(form),
      [answerKey.fields]: elements.length,
      [answerKey.fieldCandidates]:
          positions.map(function (e) { return described(elements, e, seen); })
    });
  }
  return JSON.stringify(answer);
};
)js";

// The page receives the kind as a word, so the enumerators' numbers and order can change without
// touching the script. A new kind needs its word here and its handling in the page's action code.
QString kindName(PlayAction::Kind kind)
{
    switch (kind) {
    case PlayAction::Kind::SetValue:
        return QStringLiteral("setValue");
    case PlayAction::Kind::Select:
        return QStringLiteral("select");
    case PlayAction::Kind::SetChecked:
        return QStringLiteral("setChecked");
    case PlayAction::Kind::Click:
        return QStringLiteral("click");
    case PlayAction::Kind::GetValue:
        return QStringLiteral("getValue");
    case PlayAction::Kind::GetChecked:
        return QStringLiteral("getChecked");
    }
    // Reached only by a value that is none of the enumerators; the question then carries an empty
    // kind.
    return {};
}

// What the step saw goes with a question as data, like the references.
QJsonObject withSeen(QJsonObject argument, const std::optional<PlaySeen>& seen)
{
    // Without a seen field the key is absent, so `ask.seen` is undefined and the page neither
    // reads nor compares facts. A PlaySeen whose texts are all empty still counts as seen, since
    // an object is true in JavaScript.
    if (seen) {
        // sameAsSeen and agreeing read these properties by these exact names, not through
        // answerKey, so a renamed key must change in kLookup too.
        argument.insert(QStringLiteral("seen"),
                        QJsonObject{{QStringLiteral("name"), seen->name},
                                    {QStringLiteral("type"), seen->type},
                                    {QStringLiteral("id"), seen->id},
                                    {QStringLiteral("label"), seen->label},
                                    {QStringLiteral("placeholder"), seen->placeholder},
                                    {QStringLiteral("ariaLabel"), seen->ariaLabel},
                                    {QStringLiteral("value"), seen->value}});
    }
    return argument;
}

// The function keeps the pieces' `var`s out of the script world's globals, and its return value
// becomes the value of the whole script, which is how an answer gets out.
QString wrapped(const QString& body)
{
    return u"(function () {\n'use strict';\n" % body % u"})();\n";
}

// A question calls what the installer left for this document, or asks for it to be installed.
// It acts only on a document of `site`, which the page shown may have left meanwhile: any other
// answers { elsewhere: <its site> }.
QString calling(QStringView function, const QJsonObject& argument, const QString& site)
{
    return wrapped(u"var site = (location.protocol + '//' + location.host).toLowerCase();\n"
                   u"if (site !== " %
                   literal({{QStringLiteral("site"), site}}) % u".site) return " %
                   elsewhereAnswer(u"site") % u";\nvar play = " % kept(u"play") %
                   u";\nif (!play || play.document !== document) return " % installAnswer() %
                   u";\nreturn play." % function % u'(' % literal(argument) % u");\n");
}

} // namespace

QString playInstaller()
{
    // The order matters: a function held in a `var` exists only once its line has run, and
    // namesIndex() is called while installing. The functions of kLookup run later, so they may use
    // perform, which kLookup does not define. Installing also starts the observer of IsPassword,
    // so type changes are noticed from this moment on. The closures in the kept object keep
    // `names` and the observer's records alive between questions.
    return wrapped(
        Own % TextOf % AnswerOf % LabelsText % NamesIndex % Names % IsPassword % playAnswerKeys() %
        u"var names = namesIndex();\n" % kLookup % playActionPiece() % kept(u"play") %
        u" = { document: document, lookup: lookup, act: act, lookupAndAct: lookupAndAct, "
        u"agreeing: agreeing };\nreturn 'installed';\n");
}

QString playLookup(const PlayReference& form, const PlayReference& field, bool withNames,
                   const QString& site, const std::optional<PlaySeen>& seen)
{
    return calling(u"lookup",
                   withSeen({{QStringLiteral("form"), referenceObject(form)},
                             {QStringLiteral("field"), referenceObject(field)},
                             {QStringLiteral("withNames"), withNames}},
                            seen),
                   site);
}

QString playLookupAndAct(const PlayReference& form, const PlayReference& field,
                         PlayAction::Kind kind, const QString& value, const QStringList& fits,
                         const QString& site, const std::optional<PlaySeen>& seen)
{
    // One object serves both outcomes: lookup reads form, field, withNames and seen from it when
    // the page falls back, and perform gets the same object when it acts. The types in `fits` are
    // compared exactly with what elementType gives, and an empty list makes every question a plain
    // lookup.
    return calling(u"lookupAndAct",
                   withSeen({{QStringLiteral("form"), referenceObject(form)},
                             {QStringLiteral("field"), referenceObject(field)},
                             {QStringLiteral("withNames"), false},
                             {QStringLiteral("kind"), kindName(kind)},
                             {QStringLiteral("value"), value},
                             {QStringLiteral("fits"), QJsonArray::fromStringList(fits)}},
                            seen),
                   site);
}

QString playAgreeing(const PlaySeen& seen, const QString& site)
{
    // agreeing reads `ask.seen` without testing it, which holds because a PlaySeen passed here
    // always fills the optional.
    return calling(u"agreeing", withSeen({}, seen), site);
}

QString playAction(const PlayAction& action, const QString& site)
{
    // Here form and field are plain numbers, the positions a lookup answered, not the reference
    // objects the other questions send under the same keys.
    return calling(u"act",
                   {{QStringLiteral("kind"), kindName(action.kind)},
                    {QStringLiteral("form"), action.form},
                    {QStringLiteral("field"), action.field},
                    {QStringLiteral("name"), action.name},
                    {QStringLiteral("type"), action.type},
                    {QStringLiteral("value"), action.value}},
                   site);
}

} // namespace PageScripts
