#include "forms/FieldOutline.h"

#include "evaluator/ScriptEvaluator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringBuilder>

namespace FieldOutline {
namespace {

// Finds the form and field at their positions through the interfaces' getters, which no field
// named "elements" and no form named "forms" can shadow. An element position below 0 means the
// form itself.
constexpr QStringView kTarget = uR"(
var forms = Reflect.get(Document.prototype, 'forms', document);
var form = forms[formAt];
var target = form && (elementAt < 0 ? form
                      : Reflect.get(HTMLFormElement.prototype, 'elements', form)[elementAt]);
)";

// Name and type as discovery reads them, so that an unchanged page answers the same texts.
constexpr QStringView kIdentity = uR"(
if (!target) return '';
var text = function (value) { return value === undefined || value === null ? '' : String(value); };
if (target === form)
  return JSON.stringify([text(Reflect.get(HTMLFormElement.prototype, 'name', form))]);
return JSON.stringify([text(target.name), text(target.type)]);
)";

// The outline hangs off the root element, absolutely placed over the target's box, and lets
// every click through. Our own world keeps the last one, so that a new outline replaces it; a
// new document has none. A target without a box of its own (a hidden field) is shown by the
// nearest ancestor that has one.
constexpr QStringView kOutline = uR"(
if (!target) return '';
var box = target;
while (box && Element.prototype.getClientRects.call(box).length === 0)
  box = Reflect.get(Node.prototype, 'parentElement', box);
if (!box) return '';
if (window.quilmarOutline) window.quilmarOutline.remove();
Element.prototype.scrollIntoViewIfNeeded.call(box, true);
var edge = 3;
var want = Element.prototype.getBoundingClientRect.call(box);
var outline = document.createElement('quilmar-outline');
var place = function (left, top) {
  outline.setAttribute('style',
    'all: initial !important; display: block !important; position: absolute !important;' +
    'pointer-events: none !important; z-index: 2147483647 !important;' +
    'box-sizing: border-box !important; border: ' + edge + 'px solid #e8541e !important;' +
    'border-radius: 3px !important; background: rgba(232, 84, 30, 0.12) !important;' +
    'left: ' + left + 'px !important; top: ' + top + 'px !important;' +
    'width: ' + (want.width + 2 * edge) + 'px !important;' +
    'height: ' + (want.height + 2 * edge) + 'px !important;');
};
var left = want.left + window.scrollX - edge, top = want.top + window.scrollY - edge;
place(left, top);
document.documentElement.appendChild(outline);
// A positioned root element moves the origin: measure and correct.
var got = outline.getBoundingClientRect();
place(left + (want.left - edge - got.left), top + (want.top - edge - got.top));
window.quilmarOutline = outline;
setTimeout(function () {
  outline.remove();
  if (window.quilmarOutline === outline) window.quilmarOutline = null;
}, shownFor);
return '1';
)";

QString withPositions(QStringView body, int form, int element)
{
    return u"var formAt = " % QString::number(form) % u", elementAt = " % QString::number(element) %
           u", shownFor = " % QString::number(ShownFor.count()) % u';' % kTarget % body;
}

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool stillOnPage(ScriptEvaluator& page, const myForm& form, const myInput* field)
{
    const QString answer =
        page.evaluate({withPositions(kIdentity, form.index, field ? field->index : -1)}).value(0);
    const QJsonArray identity = QJsonDocument::fromJson(answer.toUtf8()).array();
    if (!field)
        return identity.size() == 1 && sameText(identity[0].toString(), form.name);
    return identity.size() == 2 && sameText(identity[0].toString(), field->name) &&
           sameText(identity[1].toString(), field->type);
}

bool show(ScriptEvaluator& page, int form, int element)
{
    return page.evaluate({withPositions(kOutline, form, element)}).value(0) == u"1";
}

} // namespace FieldOutline
