#include "pagescripts/PlayActionPiece.h"

#include "pagescripts/FieldScripts.h"
#include "pagescripts/ScriptPieces.h"

namespace PageScripts {
namespace {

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

} // namespace

QString playActionPiece()
{
    // The element outlined is kept where Show in Page's outline follows it (outlinedBox).
    return kAction.toString().arg(ScriptPieces::kept(u"outlined"), keepAsOutlined(u"field"));
}

} // namespace PageScripts
