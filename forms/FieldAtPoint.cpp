#include "forms/FieldAtPoint.h"

#include "evaluator/ScriptEvaluator.h"
#include "forms/ListedElements.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringBuilder>

namespace FieldAtPointQuestion {
namespace {

// Every property is read through the getter of its interface: a page can shadow a form's
// properties with fields of the same name ("elements", "form") and the document's with named
// forms and images, but not these getters. Frames of the same origin are looked into at the
// point translated into their own viewport.
constexpr QStringView kBody = uR"(
var own = function (proto, name, object) { return Reflect.get(proto, name, object); };
var controls = { input: 'HTMLInputElement', select: 'HTMLSelectElement',
                 textarea: 'HTMLTextAreaElement', button: 'HTMLButtonElement',
                 output: 'HTMLOutputElement', object: 'HTMLObjectElement',
                 fieldset: 'HTMLFieldSetElement' };
var isControl = function (tag) { return Object.prototype.hasOwnProperty.call(controls, tag); };
var tagOf = function (w, node) { return own(w.Element.prototype, 'localName', node); };
var hit = function (w, x, y) {
  var node = w.Document.prototype.elementFromPoint.call(w.document, x, y);
  for (var root; node && (root = own(w.Element.prototype, 'shadowRoot', node));) {
    var inner = w.ShadowRoot.prototype.elementFromPoint.call(root, x, y);
    if (!inner || inner === node) break;
    node = inner;
  }
  return node;
};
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
  var node = hit(w, x, y);
  if (!node) return { kind: 'nothing' };
  var tag = tagOf(w, node);
  if (tag === 'iframe' || tag === 'frame') {
    var frame = (tag === 'iframe' ? w.HTMLIFrameElement : w.HTMLFrameElement).prototype;
    var inner = own(frame, 'contentWindow', node);
    if (!inner || !own(frame, 'contentDocument', node))
      return { kind: 'unknownFrame', address: own(frame, 'src', node) };
    var box = w.Element.prototype.getBoundingClientRect.call(node);
    var style = w.getComputedStyle(node);
    var found = look(inner,
        x - box.left - own(w.Element.prototype, 'clientLeft', node) - parseFloat(style.paddingLeft),
        y - box.top - own(w.Element.prototype, 'clientTop', node) - parseFloat(style.paddingTop));
    if (found.kind === 'field')
      return { kind: 'frame', address: own(inner.Document.prototype, 'URL', inner.document) };
    return found;
  }
  var control = controlAt(w, node);
  if (!control) return { kind: 'nothing' };
  var form = own(w[controls[tagOf(w, control)]].prototype, 'form', control);
  if (!form) return { kind: 'outside' };
  var forms = own(w.Document.prototype, 'forms', w.document);
  var elements = own(w.HTMLFormElement.prototype, 'elements', form);
  if (Array.prototype.indexOf.call(forms, form) < 0 ||
      Array.prototype.indexOf.call(elements, control) < 0)
    return { kind: 'nothing' };
  return { kind: 'field', control: control };
};
// The field itself, not its place, is what the user clicked: it is kept in our own world, under
// a symbol, with its document, so that a page changing meanwhile cannot swap it for another.
var keepClicked = function (found, click) {
  if (found.control)
    window[Symbol.for('quilmar.clicked')] = { document: document, click: click, field: found.control };
  delete found.control;
  return found;
};
)";

// The clicked field's place among what a discovery listed, by identity.
constexpr QStringView kClicked = uR"(
var clicked = window[Symbol.for('quilmar.clicked')];
if (!listed || !clicked || clicked.document !== document || clicked.click !== click ||
    !Reflect.get(Node.prototype, 'isConnected', clicked.field))
  return '';
for (var f = 0; f < listed.elements.length; ++f) {
  var at = listed.elements[f].indexOf(clicked.field);
  if (at >= 0) return JSON.stringify([f, at]);
}
return '';
)";

} // namespace

QString question(QPointF point, quint64 click)
{
    return kBody % u"return JSON.stringify(keepClicked(look(window, " %
           QString::number(point.x(), 'f', 2) % u", " % QString::number(point.y(), 'f', 2) %
           u"), " % QString::number(click) % u"));";
}

FieldAtPoint read(const QString& answer)
{
    const QJsonObject object = QJsonDocument::fromJson(answer.toUtf8()).object();
    const QString kind = object.value(QLatin1StringView("kind")).toString();
    FieldAtPoint at;
    if (kind == u"field") {
        at.kind = FieldAtPoint::Kind::Field;
    } else if (kind == u"outside") {
        at.kind = FieldAtPoint::Kind::OutsideForm;
    } else if (kind == u"frame" || kind == u"unknownFrame") {
        at.kind = kind == u"frame" ? FieldAtPoint::Kind::InFrame : FieldAtPoint::Kind::UnknownFrame;
        at.frameAddress = object.value(QLatin1StringView("address")).toString();
    }
    return at;
}

} // namespace FieldAtPointQuestion

FieldAtPoint fieldAtPoint(ScriptEvaluator& page, QPointF point, quint64 click)
{
    return FieldAtPointQuestion::read(
        page.evaluate({FieldAtPointQuestion::question(point, click)}).value(0));
}

std::optional<FieldPosition> clickedField(ScriptEvaluator& page, quint64 click, quint64 listing)
{
    const QString question = ListedElements::lookup(listing) % u"var click = " %
                             QString::number(click) % u';' % FieldAtPointQuestion::kClicked;
    const QJsonArray at =
        QJsonDocument::fromJson(page.evaluate({question}).value(0).toUtf8()).array();
    if (at.size() != 2)
        return std::nullopt;
    return FieldPosition{at[0].toInt(-1), at[1].toInt(-1)};
}
