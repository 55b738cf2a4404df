#include "pagescripts/FactsScripts.h"

#include "pagescripts/FactsAnswer.h"
#include "pagescripts/ListingScripts.h"
#include "pagescripts/ScriptPieces.h"

#include <QStringBuilder>

namespace PageScripts {
namespace {

// Every control's labels are found in one pass over the document's labels: a control's own
// `labels` goes through the whole document, once per control, which a page of thousands of
// fields would feel. A label stands for the control its own getter names, as `labels` has it.
constexpr QStringView kPageFacts = uR"(
if (!listed) return '';
var labelsOf = new Map();
var labels = Document.prototype.getElementsByTagName.call(document, 'label');
for (var i = 0, count = labels.length; i < count; ++i) {
  var control = own(HTMLLabelElement.prototype, 'control', labels[i]);
  if (!control) continue;
  var list = labelsOf.get(control);
  if (list) list.push(labels[i]);
  else labelsOf.set(control, [labels[i]]);
}
return JSON.stringify(listed.forms.map(function (form, f) {
  var facts = formFacts(form);
  facts[factKey.elements] = listed.elements[f].map(function (element) {
    return fieldFacts(element, labelsOf.get(element) || []);
  });
  return facts;
}));
)";

} // namespace

QString pageFacts(quint64 listing)
{
    using namespace ScriptPieces;
    return lookUpListing(listing) % Own % TextOf % factsAnswerKeys() % LabelsText % FieldLabel %
           Facts % kPageFacts;
}

} // namespace PageScripts
