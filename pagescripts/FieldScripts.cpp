#include "pagescripts/FieldScripts.h"

#include "pagescripts/FieldAnswers.h"
#include "pagescripts/ListingScripts.h"
#include "pagescripts/ScriptPieces.h"

#include <QStringBuilder>

namespace PageScripts {
namespace {

using namespace ScriptPieces;

// Every property is read through the getter of its interface (see ScriptPieces::Own).
constexpr QStringView kLook = uR"(
var controls = { input: 'HTMLInputElement', select: 'HTMLSelectElement',
                 textarea: 'HTMLTextAreaElement', button: 'HTMLButtonElement',
                 output: 'HTMLOutputElement', object: 'HTMLObjectElement',
                 fieldset: 'HTMLFieldSetElement' };
var isControl = function (tag) { return Object.prototype.hasOwnProperty.call(controls, tag); };
var tagOf = function (w, node) { return own(w.Element.prototype, 'localName', node); };
// The control hit, the one a label there stands for, or the one around what was hit. A fieldset
// counts only where nothing inside it was hit.
var controlAt = function (w, node) {
  for (var n = node; n; n = own(w.Node.prototype, 'parentElement', n)) {
    var tag = tagOf(w, n);
    if (tag === 'label') return own(w.HTMLLabelElement.prototype, 'control', n);
    if (isControl(tag) && (tag !== 'fieldset' || n === node)) return n;
  }
  return null;
};
var look = function (w, x, y) {
  var node = pressedAt(w, x, y) || deepestAt(w, x, y);
  if (!node) return { [answerKey.kind]: 'nothing' };
  var tag = tagOf(w, node);
  if (tag === 'iframe' || tag === 'frame') {
    var inside = intoFrame(w, node, x, y);
    if (!inside.window)
      return { [answerKey.kind]: 'unknownFrame', [answerKey.address]: inside.address };
    var found = look(inside.window, inside.x, inside.y);
    if (found[answerKey.kind] === 'field')
      return { [answerKey.kind]: 'frame',
               [answerKey.address]: own(inside.window.Document.prototype, 'URL',
                                        inside.window.document),
               [answerKey.field]: { [answerKey.form]: found.form, [answerKey.element]: found.element,
                                    [answerKey.name]: textOf(found.control.name),
                                    [answerKey.type]: textOf(found.control.type) } };
    return found;
  }
  var control = controlAt(w, node);
  if (!control) return { [answerKey.kind]: 'nothing' };
  var form = own(w[controls[tagOf(w, control)]].prototype, 'form', control);
  if (!form) return { [answerKey.kind]: 'outside' };
  var forms = own(w.Document.prototype, 'forms', w.document);
  var elements = own(w.HTMLFormElement.prototype, 'elements', form);
  var formAt = Array.prototype.indexOf.call(forms, form);
  var elementAt = Array.prototype.indexOf.call(elements, control);
  if (formAt < 0 || elementAt < 0) return { [answerKey.kind]: 'nothing' };
  // For the callers in the page only: keepClicked and a frame's answer take what they need.
  return { [answerKey.kind]: 'field', control: control, form: formAt, element: elementAt };
};
)";

// The element the right button was last pressed on in window `w`, when that press was at (x, y)
// and recent; each press is taken once.
constexpr QStringView kPressedAt = uR"(
var pressedAt = function (w, x, y) {
  var pressed = %1;
  %1 = undefined;
  if (!pressed || Math.abs(pressed.x - x) > 1 || Math.abs(pressed.y - y) > 1 ||
      w.performance.now() - pressed.time > 10000)
    return null;
  return pressed.element;
};
)";

// The field itself, not its place, is what the user clicked: it is kept with its document, so
// that a page changing meanwhile cannot swap it for another.
QString keepClicked()
{
    return u"var keepClicked = function (found, click) {\n"
           u"  if (found.control)\n    " %
           kept(u"clicked") %
           u" = { document: document, click: click, field: found.control };\n"
           u"  return found[answerKey.kind] === 'field' ? { [answerKey.kind]: 'field' } : found;\n"
           u"};\n";
}

// The clicked field's place among what a discovery listed, by identity.
QString findClicked()
{
    return u"\nvar clicked = " % kept(u"clicked") %
           u";\n"
           u"if (!listed || !clicked || clicked.document !== document || clicked.click !== click "
           u"||\n"
           u"    !own(Node.prototype, 'isConnected', clicked.field))\n"
           u"  return '';\n"
           u"for (var f = 0; f < listed.elements.length; ++f) {\n"
           u"  var at = listed.elements[f].indexOf(clicked.field);\n"
           u"  if (at >= 0)\n"
           u"    return JSON.stringify({ [answerKey.form]: f, [answerKey.element]: at });\n"
           u"}\n"
           u"return '';\n";
}

// The element listed by the record's discovery, as long as it is still in this document; for a
// record of an earlier discovery, the form and field at their positions, through the interfaces'
// getters, which no field named "elements" and no form named "forms" can shadow. An element
// position below 0 means the form itself.
constexpr QStringView kTarget = uR"(
var form, target;
var inDocument = function (node) {
  return own(Node.prototype, 'isConnected', node) &&
         own(Node.prototype, 'ownerDocument', node) === document;
};
if (listed) {
  form = listed.forms[formAt];
  target = form && (elementAt < 0 ? form : (listed.elements[formAt] || [])[elementAt]);
  if (target && !inDocument(target)) target = null;
} else {
  form = own(Document.prototype, 'forms', document)[formAt];
  target = form && (elementAt < 0 ? form : own(HTMLFormElement.prototype, 'elements', form)[elementAt]);
}
)";

// Name and type as discovery reads them, so that an unchanged page answers the same texts.
constexpr QStringView kIdentity = uR"(
if (!target) return '';
if (target === form)
  return JSON.stringify({ [answerKey.name]: textOf(own(HTMLFormElement.prototype, 'name', form)) });
return JSON.stringify({ [answerKey.name]: textOf(target.name), [answerKey.type]: textOf(target.type) });
)";

// The box around some elements, in the viewport: the union of the rectangles of those that have
// one, or null when none has.
constexpr QStringView kBoxOf = uR"(
var hasBox = function (node) { return Element.prototype.getClientRects.call(node).length > 0; };
var boxOf = function (nodes) {
  var box = null;
  for (var i = 0; i < nodes.length; ++i) {
    if (!hasBox(nodes[i])) continue;
    var r = Element.prototype.getBoundingClientRect.call(nodes[i]);
    box = box ? { left: Math.min(box.left, r.left), top: Math.min(box.top, r.top),
                  right: Math.max(box.right, r.right), bottom: Math.max(box.bottom, r.bottom) }
              : { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  }
  return box && { [answerKey.left]: box.left, [answerKey.top]: box.top,
                  [answerKey.width]: box.right - box.left, [answerKey.height]: box.bottom - box.top };
};
)";

// What shows the record: a field that has a box; else its form, as the form's box when that has
// an area, or as the boxes of the form's elements when every one of them sits elsewhere (tied to
// it by their form attribute) and the form itself is empty; else the nearest ancestor with a box.
constexpr QStringView kShown = uR"(
if (!target) return '';
var byForm = target !== form && !hasBox(target);
var shown = byForm ? form : target, parts = [shown];
if (shown === form) {
  var r = Element.prototype.getBoundingClientRect.call(form);
  if (!hasBox(form) || r.width === 0 || r.height === 0) {
    var fields = Array.prototype.filter.call(own(HTMLFormElement.prototype, 'elements', form), hasBox);
    if (fields.length) parts = fields;
  }
}
if (!boxOf(parts)) {
  while (shown && !hasBox(shown)) shown = own(Node.prototype, 'parentElement', shown);
  if (!shown) return '';
  parts = [shown];
}
)";

QString reveal()
{
    return kShown % u"Element.prototype.scrollIntoViewIfNeeded.call(parts.find(hasBox), true);\n" %
           kept(u"outlined") %
           u" = { document: document, element: shown, parts: parts };\n"
           u"var box = boxOf(parts);\n"
           u"box[answerKey.byForm] = byForm;\n"
           u"return JSON.stringify(box);\n";
}

QString outlined()
{
    return u"\nvar outlined = " % kept(u"outlined") %
           u";\n"
           u"var box = outlined && outlined.document === document &&\n"
           u"    own(Node.prototype, 'isConnected', outlined.element) && boxOf(outlined.parts);\n"
           u"return JSON.stringify(box || { [answerKey.gone]: true });\n";
}

QString aboutRecord(const RecordPlace& place, QStringView body)
{
    return lookUpListing(place.listing) % Own % TextOf % fieldAnswerKeys() % u"var formAt = " %
           QString::number(place.form) % u", elementAt = " % QString::number(place.element) % u';' %
           kTarget % kBoxOf % body;
}

} // namespace

QString rightPressWatcher()
{
    return u"(function () {\n"
           u"window.addEventListener('mousedown', function (event) {\n"
           u"  if (!event.isTrusted || event.button !== 2) return;\n"
           u"  var path = Event.prototype.composedPath.call(event);\n  " %
           kept(u"rightPressed") %
           u" = { element: path.length ? path[0] : event.target, x: event.clientX,\n"
           u"    y: event.clientY, time: performance.now() };\n"
           u"}, true);\n"
           u"})();\n";
}

QString fieldAtPoint(QPointF point, quint64 click)
{
    return Own % TextOf % fieldAnswerKeys() % DeepestAt %
           kPressedAt.toString().arg(kept(u"rightPressed", u"w")) % IntoFrame % kLook %
           keepClicked() % u"return JSON.stringify(keepClicked(look(window, " %
           QString::number(point.x(), 'f', 2) % u", " % QString::number(point.y(), 'f', 2) %
           u"), " % QString::number(click) % u"));";
}

QString clickedField(quint64 click, quint64 listing)
{
    return lookUpListing(listing) % Own % fieldAnswerKeys() % u"var click = " %
           QString::number(click) % u';' % findClicked();
}

QString recordIdentity(const RecordPlace& place)
{
    return aboutRecord(place, kIdentity);
}

QString recordLabel(const RecordPlace& place)
{
    return aboutRecord(place, QString(LabelsText % FieldLabel %
                                      u"\nif (!target || target === form) return '';\n"
                                      u"return fieldLabel(target);\n"));
}

QString revealRecord(const RecordPlace& place)
{
    return aboutRecord(place, reveal());
}

QString keepAsOutlined(QStringView element)
{
    return kept(u"outlined") % u" = { document: document, element: " % element % u", parts: [" %
           element % u"] };\n";
}

QString outlinedBox()
{
    return Own % fieldAnswerKeys() % kBoxOf % outlined();
}

} // namespace PageScripts
