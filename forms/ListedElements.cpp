#include "forms/ListedElements.h"

#include <QStringBuilder>

#include <atomic>

namespace ListedElements {
namespace {

// The forms as discovery's questions reach them ("document.forms[i]", the form interface's
// getter for the elements), so that each reference is the element a record describes. A symbol
// key on our own world's window: the page can neither see nor shadow it.
constexpr QStringView kKeep = uR"(
var forms = document.forms, kept = [], elements = [];
for (var i = 0, count = forms.length; i < count; ++i) {
  var form = forms[i];
  kept.push(form);
  elements.push(Array.prototype.slice.call(
      Reflect.get(HTMLFormElement.prototype, 'elements', form)));
}
window[Symbol.for('quilmar.listed')] =
    { document: document, listing: listing, forms: kept, elements: elements };
)";

constexpr QStringView kLookup = uR"(
var listed = window[Symbol.for('quilmar.listed')];
if (!listed || listed.document !== document || listed.listing !== listing) listed = null;
)";

QString withListing(QStringView body, quint64 listing)
{
    return u"var listing = " % QString::number(listing) % u';' % body;
}

} // namespace

quint64 nextListing()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

QString keep(quint64 listing)
{
    return withListing(kKeep, listing);
}

QString lookup(quint64 listing)
{
    return withListing(kLookup, listing);
}

} // namespace ListedElements
