/*
 * Builds the script that describes the forms and controls of an earlier listing as JSON. It first
 * gathers label texts into a map keyed by control, then walks the listed forms and looks each
 * control up there. A control whose facts throw answers an empty array, so the ones after it keep
 * their positions.
 */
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
// Each label's text goes to the control it stands for, in one pass over the labels: asking each
// control for its labels would go through the document once per control.
var labelTexts = new Map();
var labels = Document.prototype.getElementsByTagName.call(document, 'label');
for (var l = 0; l < labels.length; ++l) {
  var labelled = own(HTMLLabelElement.prototype, 'control', labels[l]);
  if (labelled)
    labelTexts.set(labelled, (labelTexts.get(labelled) || '') + ' ' +
                             own(Node.prototype, 'textContent', labels[l]));
}
var labelOf = function (control) { return collapsed(labelTexts.get(control)); };
var visible = function (control) {
  if (!own(Node.prototype, 'isConnected', control) ||
      Element.prototype.getClientRects.call(control).length === 0)
    return 0;
  return getComputedStyle(control).visibility === 'hidden' ? 0 : 1;
};
var factsOf = function (control) {
  return [attribute(control, 'id'), labelOf(control), attribute(control, 'placeholder'),
          attribute(control, 'aria-label'), visible(control)];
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

// Two labels "First" and "name" on one control are joined as " First name" and collapsed to "First
// name". The visible flag is 0 for a control that is detached, has no client rectangles or is
// computed as hidden, otherwise 1.
QString pageFacts(quint64 listing)
{
    using namespace ScriptPieces;
    // kFacts uses `listed`, `own` and `textOf` without defining them, so the pieces go in front of
    // it.
    return lookUpListing(listing) % Own % TextOf % kFacts;
}

} // namespace PageScripts
