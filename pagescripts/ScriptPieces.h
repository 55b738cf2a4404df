#pragma once

#include <QString>

// The pieces every page script is built from, written once. Each JavaScript piece is a statement
// that defines one function in the script that includes it; the C++ builders give expressions.
namespace ScriptPieces {

// Reading through an interface's own getter: a page can shadow a form's properties with fields of
// the same name ("elements", "name") and the document's with named forms and images, but not the
// getters on the interfaces' prototypes.
//   own(proto, name, object)
inline constexpr QStringView Own =
    u"var own = function (proto, name, object) { return Reflect.get(proto, name, object); };\n";

// The expression that reads property `name` of `object` through interface `interface`'s getter.
QString ownRead(QStringView interface, QStringView name, QStringView object);

// A value as the program reads it: undefined and null are the empty text, anything else its
// String().
//   textOf(value)
inline constexpr QStringView TextOf = u"function textOf(value) {\n"
                                      u"  return value === undefined || value === null ? '' : "
                                      u"String(value);\n"
                                      u"}\n";

// Call, catch, turn into text: what `read(a, b)` answers as textOf gives it, or '' when it threw.
// The arguments are passed through, not closed over, so that no closure is made per call.
// Needs TextOf.
//   answerOf(read, a, b)
inline constexpr QStringView AnswerOf =
    u"function answerOf(read, a, b) {\n"
    u"  try { return textOf(read(a, b)); } catch (e) { return ''; }\n"
    u"}\n";

// A form's name and a field's name and type, read as discovery reads them. Needs Own and
// AnswerOf.
//   formName(form), elementName(element), elementType(element)
inline constexpr QStringView Names = uR"(
var formName = function (form) {
  return answerOf(function () { return own(HTMLFormElement.prototype, 'name', form); });
};
var elementName = function (element) {
  var name = element.name;
  return typeof name === 'string' ? name : '';
};
var elementType = function (element) { return answerOf(function () { return element.type; }); };
)";

// Whether a control is, was while the script watched, or looks like a password field (marked for
// the browser as holding one, or drawn masked): such a field is never read. A control once seen
// so stays one, so a page that shows a password in clear afterwards cannot have it read; an
// observer of type changes remembers those made since, even before it has reported them.
// Needs Own.
//   isPassword(control)
inline constexpr QStringView IsPassword = uR"(
var wasPassword = new WeakSet();
var remember = function (records) {
  records.forEach(function (record) {
    if (String(record.oldValue).toLowerCase() === 'password') wasPassword.add(record.target);
  });
};
var typeChanges = new MutationObserver(remember);
typeChanges.observe(document, { subtree: true, attributes: true, attributeOldValue: true,
                                attributeFilter: ['type'] });
var isPassword = function (control) {
  remember(typeChanges.takeRecords());
  if (wasPassword.has(control)) return true;
  var proto = control instanceof HTMLInputElement      ? HTMLInputElement.prototype
              : control instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype
                                                       : null;
  if (!proto) return false;
  var autocomplete = String(own(proto, 'autocomplete', control)).toLowerCase().split(/\s+/);
  var mask = CSSStyleDeclaration.prototype.getPropertyValue.call(getComputedStyle(control),
                                                                 '-webkit-text-security');
  var looksLikeOne = String(own(proto, 'type', control)).toLowerCase() === 'password' ||
                     autocomplete.indexOf('current-password') >= 0 ||
                     autocomplete.indexOf('new-password') >= 0 || (mask !== '' && mask !== 'none');
  if (looksLikeOne) wasPassword.add(control);
  return looksLikeOne;
};
)";

// The text of labels (a control's `labels`, or a list of them in the same order), leaving out
// what lists and text areas inside a label hold; whitespace collapsed, and no longer than about
// 10,000 characters. A label with nothing to leave out is read whole, which is far quicker than
// going through it node by node. Never a value: a label's text is the page's, not the user's. A
// fact of a field (an id, a label) is kept no longer than 200 characters, alike wherever it is
// read, so that the facts a step saw and those Play compares agree. Needs Own and TextOf.
//   collapsed(text), labelsText(labels), cutFact(text), labelFact(control, labels)
inline constexpr QStringView LabelsText = uR"(
var collapsed = function (text) { return textOf(text).replace(/\s+/g, ' ').trim(); };
var labelsText = function (labels) {
  var skipped = /^(select|textarea|option|datalist|script|style|template)$/;
  var anySkipped = 'select, textarea, option, datalist, script, style, template';
  var textIn = function (label) {
    if (!Element.prototype.querySelector.call(label, anySkipped))
      return collapsed(own(Node.prototype, 'textContent', label).slice(0, 10000));
    var doc = own(Node.prototype, 'ownerDocument', label);
    var walker = Document.prototype.createTreeWalker.call(doc, label, 5, {
      acceptNode: function (node) {
        return own(Node.prototype, 'nodeType', node) === 1 &&
               skipped.test(own(Element.prototype, 'localName', node)) ? 2 : 1;
      }
    });
    var text = '';
    while (text.length < 10000 && walker.nextNode()) {
      if (own(Node.prototype, 'nodeType', walker.currentNode) === 3)
        text += own(Node.prototype, 'nodeValue', walker.currentNode);
    }
    return collapsed(text);
  };
  var text = '';
  for (var i = 0; labels && i < labels.length && text.length < 10000; ++i)
    text = collapsed(text + ' ' + textIn(labels[i]));
  return text;
};
var cutFact = function (text) {
  if (text.length <= 200) return text;
  var characters = Array.from(text);
  return characters.length > 200 ? characters.slice(0, 200).join('') : text;
};
var labelFact = function (control, labels) {
  return cutFact(labelsText(labels === undefined ? control.labels : labels));
};
)";

// What a person reads as a field's name: the text of its labels (`labels` when given, else its
// own; or that text itself, `labelText`, to shownName), else its aria-label, else its
// placeholder, else its id; whitespace collapsed, cut to 40 characters with "…". Needs
// LabelsText.
//   fieldLabel(control, labels), shownName(control, labelText)
inline constexpr QStringView FieldLabel = uR"(
var shownName = function (control, labelText) {
  var attribute = function (name) {
    return collapsed(Element.prototype.getAttribute.call(control, name));
  };
  var text = labelText || attribute('aria-label') || attribute('placeholder') || attribute('id');
  if (text.length <= 40) return text;
  var characters = Array.from(text);
  return characters.length > 40 ? characters.slice(0, 39).join('') + '\u2026' : text;
};
var fieldLabel = function (control, labels) {
  return shownName(control, labelsText(labels === undefined ? control.labels : labels));
};
)";

// What tells a field to a person and sets it apart from its neighbours, beyond its name, read
// alike for the facts a check asks and for the recorder's reports, so that the two agree: its id,
// its labels' text, placeholder and aria-label (whitespace collapsed, each cut to 200
// characters), the name a person reads (fieldLabel), and whether it shows (it has a box and is not
// hidden by its style; a hidden input never is); a fact that is empty or false is left out. A
// form's facts are its id, read through the element interface's getter, which no field named "id"
// can shadow. The answers' keys are factKey's (see FactsAnswer.h). Needs FieldLabel, and factKey.
//   fieldFacts(control, labels), formFacts(form)
inline constexpr QStringView Facts = uR"(
// An empty text and a false are left out: most fields lack most facts, and on a page of
// thousands of fields the answer is far shorter without them. Only what is given is added, so
// that every answer keeps the same quick shape.
var given = function (facts, key, value) {
  if (value) facts[key] = value;
  return facts;
};
var isShown = function (control) {
  if (String(control.type).toLowerCase() === 'hidden' ||
      Element.prototype.getClientRects.call(control).length === 0)
    return false;
  var style = getComputedStyle(control);
  return CSSStyleDeclaration.prototype.getPropertyValue.call(style, 'visibility') === 'visible';
};
var fieldFacts = function (control, labels) {
  var attribute = function (name) {
    return cutFact(collapsed(Element.prototype.getAttribute.call(control, name)));
  };
  // The labels' text read once, for the label and for the name shown (as labelFact and
  // fieldLabel give them).
  var labelText = labelsText(labels === undefined ? control.labels : labels);
  var facts = {};
  given(facts, factKey.id, cutFact(textOf(own(Element.prototype, 'id', control))));
  given(facts, factKey.label, cutFact(labelText));
  given(facts, factKey.placeholder, attribute('placeholder'));
  given(facts, factKey.ariaLabel, attribute('aria-label'));
  given(facts, factKey.shownName, shownName(control, labelText));
  return given(facts, factKey.visible, isShown(control));
};
var formFacts = function (form) {
  return given({}, factKey.id, cutFact(textOf(own(Element.prototype, 'id', form))));
};
)";

// The element at a point of window `w`'s viewport, looking into open shadow roots down to the
// innermost element there. Needs Own.
//   deepestAt(w, x, y)
inline constexpr QStringView DeepestAt = uR"(
var deepestAt = function (w, x, y) {
  var node = w.Document.prototype.elementFromPoint.call(w.document, x, y);
  for (var root; node && (root = own(w.Element.prototype, 'shadowRoot', node));) {
    var inner = w.ShadowRoot.prototype.elementFromPoint.call(root, x, y);
    if (!inner || inner === node) break;
    node = inner;
  }
  return node;
};
)";

// A frame element of window `w` seen from inside: the frame's window and the point (x, y) of `w`'s
// viewport in the frame's own viewport, or `{ address }` alone when the frame is of another origin
// and its inside cannot be seen. Needs Own.
//   intoFrame(w, frameElement, x, y)
inline constexpr QStringView IntoFrame = uR"(
var intoFrame = function (w, node, x, y) {
  var frame = (own(w.Element.prototype, 'localName', node) === 'iframe'
               ? w.HTMLIFrameElement : w.HTMLFrameElement).prototype;
  var inner = own(frame, 'contentWindow', node);
  if (!inner || !own(frame, 'contentDocument', node))
    return { address: own(frame, 'src', node) };
  var box = w.Element.prototype.getBoundingClientRect.call(node);
  var style = w.getComputedStyle(node);
  return { window: inner,
           x: x - box.left - own(w.Element.prototype, 'clientLeft', node) - parseFloat(style.paddingLeft),
           y: y - box.top - own(w.Element.prototype, 'clientTop', node) - parseFloat(style.paddingTop) };
};
)";

// Something the program keeps about the current document, in its own script world under a
// symbol: neither the page's DOM nor a window property by name, which the page's element ids
// could answer. `kept(name)` gives the expression that holds it on `window`, or on the window
// `owner` names (the symbol is one in every frame).
QString kept(QStringView name, QStringView owner = u"window");

} // namespace ScriptPieces
