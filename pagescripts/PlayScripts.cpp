#include "pagescripts/PlayScripts.h"

#include "pagescripts/FieldScripts.h"
#include "pagescripts/NamesIndex.h"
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
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject referenceObject(const PlayReference& reference)
{
    if (reference.position >= 0)
        return {{QStringLiteral("position"), reference.position}};
    return {{QStringLiteral("name"), reference.name}};
}

constexpr QStringView kLookup = uR"js(
// The facts of a field that tell it from its neighbours, as a step's evidence holds them: its
// id, the text of its labels, and a radio button's or a checkbox's value (the page's name for
// that choice; no other field's value is ever read).
var factsOf = function (field) {
  var type = elementType(field);
  var facts = {
    [answerKey.id]: answerOf(function () {
      return cutFact(textOf(own(Element.prototype, 'id', field)));
    }),
    [answerKey.label]: answerOf(labelFact, field), [answerKey.value]: ''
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
         facts[answerKey.value] === seen.value;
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
// or, without one, whose id, else label, else value is the seen one, are a superset the program
// decides among.
var agreeing = function (ask) {
  var seen = ask.seen;
  var forms = own(Document.prototype, 'forms', document);
  var answer = { [answerKey.forms]: forms.length, [answerKey.candidates]: [] };
  var key = seen.name    ? null
            : seen.id    ? answerKey.id
            : seen.label ? answerKey.label
                         : answerKey.value;
  for (var f = 0; f < forms.length; ++f) {
    var form = forms[f];
    var elements = own(HTMLFormElement.prototype, 'elements', form);
    var positions = [];
    if (!key) {
      positions = names.positionsLike(form, elements, seen.name, elementName);
    } else {
      var wanted = key === answerKey.id      ? seen.id
                   : key === answerKey.label ? seen.label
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

// A person's input reaches the page's own scripts as a value set and `input` and `change`
// events that bubble; the setter, the events and click() are this world's, so a page that
// replaced its own cannot tell or change what is done. A click that sends a form, or starts a
// navigation, says so, for the program to wait for the page that comes. A click on a submit button
// that does neither says how its form was refused: click() returns once every listener of the
// click, of the form's submit event and of the browser's `invalid` events has run, so whether the
// submit event came and was cancelled is known by then.
constexpr QStringView kAction = uR"js(
var act = function (act) {
var forms = own(Document.prototype, 'forms', document);
var form = forms[act.form];
var field = form && own(HTMLFormElement.prototype, 'elements', form)[act.field];
if (!field || elementName(field) !== act.name || elementType(field) !== act.type)
  return JSON.stringify({ [answerKey.moved]: true });
return perform(field, act);
};

var perform = function (field, act) {
var answer = { [answerKey.done]: true };
var send = function (type) {
  EventTarget.prototype.dispatchEvent.call(field, new Event(type, { bubbles: true }));
};
var setOwn = function (proto, name, value) {
  Reflect.apply(Reflect.getOwnPropertyDescriptor(proto, name).set, field, [value]);
};
var protoOf = function () {
  if (field instanceof HTMLTextAreaElement) return HTMLTextAreaElement.prototype;
  if (field instanceof HTMLSelectElement) return HTMLSelectElement.prototype;
  return HTMLInputElement.prototype;
};
// The interface whose getters read a control's form and validity; null for other elements.
var controlProto = function (element) {
  return element instanceof HTMLInputElement      ? HTMLInputElement.prototype
         : element instanceof HTMLButtonElement   ? HTMLButtonElement.prototype
         : element instanceof HTMLSelectElement   ? HTMLSelectElement.prototype
         : element instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype
                                                  : null;
};
var click = function () {
  var submitted = null;
  var invalid = [];
  var onSubmit = function (event) { submitted = event; };
  var onInvalid = function (event) { invalid.push(own(Event.prototype, 'target', event)); };
  var onNavigate = function () { answer[answerKey.navigates] = true; };
  var navigation = window.navigation;
  window.addEventListener('submit', onSubmit, true);
  window.addEventListener('invalid', onInvalid, true); // it does not bubble
  if (navigation) EventTarget.prototype.addEventListener.call(navigation, 'navigate', onNavigate);
  try {
    HTMLElement.prototype.click.call(field);
  } finally {
    window.removeEventListener('submit', onSubmit, true);
    window.removeEventListener('invalid', onInvalid, true);
    if (navigation)
      EventTarget.prototype.removeEventListener.call(navigation, 'navigate', onNavigate);
  }
  if (submitted && !own(Event.prototype, 'defaultPrevented', submitted))
    answer[answerKey.navigates] = true;
  else if (!answer[answerKey.navigates] && elementType(field) === 'submit')
    answer[answerKey.unsent] = unsent(submitted, invalid);
};
// Why a submit button's form was not sent: the button is disabled (by itself or by its fieldset), a
// field found invalid (by the browser, or by the page asking), the page cancelling the submit
// event, or no submit event at all (the page ignored the click, or cancelled it). The form, and the
// first of its fields found invalid, or else the first that is invalid now, with its message and
// the fields whose names may equal its name.
var unsent = function (submitted, invalid) {
  var form = own(controlProto(field), 'form', field);
  var elements = form ? own(HTMLFormElement.prototype, 'elements', form) : [];
  var inForm = function (element) { return Array.prototype.indexOf.call(elements, element) >= 0; };
  // The message of a control that is not valid; null for a valid one.
  var validation = function (element) {
    var proto = controlProto(element);
    if (!proto || !own(proto, 'willValidate', element) ||
        own(ValidityState.prototype, 'valid', own(proto, 'validity', element)))
      return null;
    return textOf(own(proto, 'validationMessage', element));
  };
  var found = invalid.filter(inForm);
  var how = Element.prototype.matches.call(field, ':disabled') ? answerKey.disabled
            : found.length ? answerKey.invalid
            : submitted    ? answerKey.cancelled
                           : answerKey.ignored;
  var told = { [answerKey.how]: how };
  if (!form) return told;
  told[answerKey.position] =
      Array.prototype.indexOf.call(own(Document.prototype, 'forms', document), form);
  told[answerKey.name] = formName(form);
  told[answerKey.fields] = elements.length;
  var blamed = found.length ? found[0] : Array.prototype.find.call(elements, validation);
  var message = blamed && validation(blamed);
  if (!message) return told;
  var described = function (e) {
    return { [answerKey.position]: e, [answerKey.name]: elementName(elements[e]),
             [answerKey.type]: elementType(elements[e]) };
  };
  var name = elementName(blamed);
  told[answerKey.field] = described(Array.prototype.indexOf.call(elements, blamed));
  told[answerKey.message] = message;
  if (name)
    told[answerKey.fieldCandidates] = at({ name: name }, elements, form, elementName).map(described);
  return told;
};
switch (act.kind) {
case 'setValue':
  setOwn(protoOf(), 'value', act.value);
  send('input');
  send('change');
  break;
case 'select':
  var options = own(HTMLSelectElement.prototype, 'options', field);
  var chosen = -1;
  for (var i = 0; i < options.length; ++i) {
    if (own(HTMLOptionElement.prototype, 'value', options[i]) === act.value) { chosen = i; break; }
  }
  if (chosen < 0) {
    answer[answerKey.missingOption] = true;
    answer[answerKey.options] = [];
    for (var o = 0; o < options.length && o < 6; ++o)
      answer[answerKey.options].push(own(HTMLOptionElement.prototype, 'value', options[o]));
    return JSON.stringify(answer);
  }
  // A list of one choice is set as a whole: unselecting its option would select its first.
  if (own(HTMLSelectElement.prototype, 'multiple', field)) {
    var selected = Reflect.getOwnPropertyDescriptor(HTMLOptionElement.prototype, 'selected').set;
    for (var s = 0; s < options.length; ++s) Reflect.apply(selected, options[s], [s === chosen]);
  } else {
    setOwn(HTMLSelectElement.prototype, 'selectedIndex', chosen);
  }
  send('input');
  send('change');
  break;
case 'setChecked':
  var wanted = act.value === '1';
  if (own(HTMLInputElement.prototype, 'checked', field) !== wanted) {
    if (!wanted && String(own(HTMLInputElement.prototype, 'type', field)).toLowerCase() === 'radio') {
      setOwn(HTMLInputElement.prototype, 'checked', false);
      send('change');
    } else {
      click();
    }
  }
  if (own(HTMLInputElement.prototype, 'checked', field) !== wanted)
    answer[answerKey.refused] = !wanted; // the state the page kept
  break;
case 'click':
  click();
  break;
case 'getValue':
  if (isPassword(field)) {
    answer[answerKey.passwordField] = true;
    break;
  }
  answer[answerKey.value] = textOf(own(protoOf(), 'value', field));
  break;
case 'getChecked':
  answer[answerKey.value] = own(HTMLInputElement.prototype, 'checked', field) ? '1' : '0';
  break;
}
// The field is kept as the element outlined, then shown.
%2showOutlined();
return JSON.stringify(answer);
};

// The field outlined is brought into view with a frame of the page, at most four times a second:
// the eye cannot follow more, and on a page of many thousand fields each jump costs the page a
// long paint, which would set the pace of play. Reading where a field is right after changing it
// would lay out the whole page once per step. A field without a box of its own shows through its
// nearest ancestor that has one.
var showPending = false;
var lastShown = -Infinity;
var showOutlined = function () {
  if (showPending) return;
  showPending = true;
  setTimeout(function () { requestAnimationFrame(show); },
             Math.max(0, lastShown + 250 - performance.now()));
};
var show = function () {
  showPending = false;
  lastShown = performance.now();
  var outlined = %1;
  if (!outlined || outlined.document !== document) return;
  var hasBox = function (node) { return Element.prototype.getClientRects.call(node).length > 0; };
  var box = outlined.element;
  while (box && !hasBox(box)) box = own(Node.prototype, 'parentElement', box);
  if (!box) return;
  outlined.element = box;
  outlined.parts = [box];
  Element.prototype.scrollIntoViewIfNeeded.call(box, true);
};
)js";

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
    return {};
}

// What the step saw goes with a question as data, like the references.
QJsonObject withSeen(QJsonObject argument, const std::optional<PlaySeen>& seen)
{
    if (seen) {
        argument.insert(QStringLiteral("seen"),
                        QJsonObject{{QStringLiteral("name"), seen->name},
                                    {QStringLiteral("type"), seen->type},
                                    {QStringLiteral("id"), seen->id},
                                    {QStringLiteral("label"), seen->label},
                                    {QStringLiteral("value"), seen->value}});
    }
    return argument;
}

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
    // The element outlined is kept where Show in Page's outline follows it (outlinedBox).
    return wrapped(
        Own % TextOf % AnswerOf % LabelsText % NamesIndex % Names % IsPassword % playAnswerKeys() %
        u"var names = namesIndex();\n" % kLookup %
        kAction.toString().arg(kept(u"outlined"), keepAsOutlined(u"field")) % kept(u"play") %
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
    return calling(u"agreeing", withSeen({}, seen), site);
}

QString playAction(const PlayAction& action, const QString& site)
{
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
