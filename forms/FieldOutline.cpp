#include "forms/FieldOutline.h"

#include "evaluator/ScriptEvaluator.h"
#include "forms/ListedElements.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringBuilder>

namespace FieldOutline {
namespace {

// The element listed by the record's discovery, as long as it is still in this document; for a
// record of an earlier discovery, the form and field at their positions, through the interfaces'
// getters, which no field named "elements" and no form named "forms" can shadow. An element
// position below 0 means the form itself.
constexpr QStringView kTarget = uR"(
var form, target;
var inDocument = function (node) {
  return Reflect.get(Node.prototype, 'isConnected', node) &&
         Reflect.get(Node.prototype, 'ownerDocument', node) === document;
};
if (listed) {
  form = listed.forms[formAt];
  target = form && (elementAt < 0 ? form : (listed.elements[formAt] || [])[elementAt]);
  if (target && !inDocument(target)) target = null;
} else {
  form = Reflect.get(Document.prototype, 'forms', document)[formAt];
  target = form && (elementAt < 0 ? form
                    : Reflect.get(HTMLFormElement.prototype, 'elements', form)[elementAt]);
}
)";

// Name and type as discovery reads them, so that an unchanged page answers the same texts.
constexpr QStringView kIdentity = uR"(
if (!target) return '';
var text = function (value) { return value === undefined || value === null ? '' : String(value); };
if (target === form)
  return JSON.stringify([text(Reflect.get(HTMLFormElement.prototype, 'name', form))]);
return JSON.stringify([text(target.name), text(target.type)]);
)";

// The box of an element, in the viewport.
constexpr QStringView kBoxOf = uR"(
var hasBox = function (node) { return Element.prototype.getClientRects.call(node).length > 0; };
var boxOf = function (node) {
  var r = Element.prototype.getBoundingClientRect.call(node);
  return JSON.stringify([r.left, r.top, r.width, r.height]);
};
)";

// The element outlined is kept in our own world, under a symbol, with its document.
constexpr QStringView kReveal = uR"(
if (!target) return '';
var box = target;
while (box && !hasBox(box))
  box = Reflect.get(Node.prototype, 'parentElement', box);
if (!box) return '';
Element.prototype.scrollIntoViewIfNeeded.call(box, true);
window[Symbol.for('quilmar.outlined')] = { document: document, box: box };
return boxOf(box);
)";

constexpr QStringView kOutlined = uR"(
var outlined = window[Symbol.for('quilmar.outlined')];
if (!outlined || outlined.document !== document ||
    !Reflect.get(Node.prototype, 'isConnected', outlined.box) || !hasBox(outlined.box))
  return 'gone';
return boxOf(outlined.box);
)";

QString aboutRecord(QStringView body, const myForm& form, const myInput* field)
{
    return ListedElements::lookup(form.listing) % u"var formAt = " % QString::number(form.index) %
           u", elementAt = " % QString::number(field ? field->index : -1) % u';' % kTarget %
           kBoxOf % body;
}

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QRectF> readBox(const QString& answer)
{
    const QJsonArray box = QJsonDocument::fromJson(answer.toUtf8()).array();
    if (box.size() != 4)
        return std::nullopt;
    return QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
}

} // namespace

bool stillOnPage(ScriptEvaluator& page, const myForm& form, const myInput* field)
{
    const QString answer = page.evaluate({aboutRecord(kIdentity, form, field)}).value(0);
    const QJsonArray identity = QJsonDocument::fromJson(answer.toUtf8()).array();
    if (!field)
        return identity.size() == 1 && sameText(identity[0].toString(), form.name);
    return identity.size() == 2 && sameText(identity[0].toString(), field->name) &&
           sameText(identity[1].toString(), field->type);
}

std::optional<QRectF> reveal(ScriptEvaluator& page, const myForm& form, const myInput* field)
{
    return readBox(page.evaluate({aboutRecord(kReveal, form, field)}).value(0));
}

Outlined outlinedBox(ScriptEvaluator& page)
{
    const QString answer = page.evaluate({kBoxOf % kOutlined}).value(0);
    if (answer == u"gone")
        return {Outlined::State::Gone, {}};
    if (const std::optional<QRectF> box = readBox(answer))
        return {Outlined::State::There, *box};
    return {};
}

} // namespace FieldOutline
