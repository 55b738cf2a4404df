#include "forms/FieldAtPoint.h"

#include "evaluator/ScriptEvaluator.h"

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
  var at = { kind: 'field', form: Array.prototype.indexOf.call(forms, form),
             element: Array.prototype.indexOf.call(elements, control) };
  return at.form < 0 || at.element < 0 ? { kind: 'nothing' } : at;
};
)";

} // namespace

QString question(QPointF point)
{
    return kBody % u"return JSON.stringify(look(window, " % QString::number(point.x(), 'f', 2) %
           u", " % QString::number(point.y(), 'f', 2) % u"));";
}

FieldAtPoint read(const QString& answer)
{
    const QJsonObject object = QJsonDocument::fromJson(answer.toUtf8()).object();
    const QString kind = object.value(QLatin1StringView("kind")).toString();
    FieldAtPoint at;
    if (kind == u"field") {
        at.form = object.value(QLatin1StringView("form")).toInt(-1);
        at.element = object.value(QLatin1StringView("element")).toInt(-1);
        if (at.form >= 0 && at.element >= 0)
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

FieldAtPoint fieldAtPoint(ScriptEvaluator& page, QPointF point)
{
    return FieldAtPointQuestion::read(
        page.evaluate({FieldAtPointQuestion::question(point)}).value(0));
}
