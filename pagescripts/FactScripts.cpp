#include "pagescripts/FactScripts.h"

#include "pagescripts/ListingScripts.h"
#include "pagescripts/ScriptPieces.h"

#include <QStringBuilder>

namespace PageScripts {
namespace {

// Attributes through the element interface's own method, labels' texts through the node's
// getter: a page cannot answer for them by naming its fields.
constexpr QStringView kFacts = uR"(
if (!listed) return '';
var collapsed = function (text) { return textOf(text).replace(/\s+/g, ' ').trim(); };
var attribute = function (node, name) {
  return collapsed(Element.prototype.getAttribute.call(node, name));
};
var labelOf = function (control) {
  var labels = control.labels, text = '';
  for (var i = 0; labels && i < labels.length; ++i)
    text += ' ' + own(Node.prototype, 'textContent', labels[i]);
  return collapsed(text);
};
var visible = function (control) {
  if (!own(Node.prototype, 'isConnected', control) ||
      Element.prototype.getClientRects.call(control).length === 0)
    return 0;
  return getComputedStyle(control).visibility === 'hidden' ? 0 : 1;
};
var factsOf = function (control) {
  return [attribute(control, 'id'), labelOf(control), attribute(control, 'placeholder'),
          attribute(control, 'aria-label'), fieldLabel(control), visible(control)];
};
var facts = [];
for (var f = 0; f < listed.forms.length; ++f) {
  var fields = [];
  for (var e = 0; e < listed.elements[f].length; ++e)
    try { fields.push(factsOf(listed.elements[f][e])); } catch (error) { fields.push([]); }
  facts.push([attribute(listed.forms[f], 'id'), fields]);
}
return JSON.stringify(facts);
)";

} // namespace

QString pageFacts(quint64 listing)
{
    using namespace ScriptPieces;
    return lookUpListing(listing) % Own % TextOf % FieldLabel % kFacts;
}

} // namespace PageScripts
