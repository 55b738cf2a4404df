#include "pagescripts/ListingScripts.h"

#include "pagescripts/ScriptPieces.h"

#include <QStringBuilder>

namespace PageScripts {
namespace {

using namespace ScriptPieces;

// The forms as discovery's questions reach them ("document.forms[i]", the form interface's
// getter for the elements), so that each reference is the element a record describes.
QString keepBody()
{
    return u"\nvar forms = document.forms, kept = [], elements = [];\n"
           u"for (var i = 0, count = forms.length; i < count; ++i) {\n"
           u"  var form = forms[i];\n"
           u"  kept.push(form);\n"
           u"  elements.push(Array.prototype.slice.call(" %
           ownRead(u"HTMLFormElement", u"elements", u"form") % u"));\n}\n" % kept(u"listed") %
           u" =\n    { document: document, listing: listing, forms: kept, elements: elements };\n";
}

QString lookUpBody()
{
    return u"\nvar listed = " % kept(u"listed") %
           u";\n"
           u"if (!listed || listed.document !== document || listed.listing !== listing) "
           u"listed = null;\n";
}

QString withListing(const QString& body, quint64 listing)
{
    return u"var listing = " % QString::number(listing) % u';' % body;
}

} // namespace

QString keepListing(quint64 listing)
{
    return withListing(keepBody(), listing);
}

QString lookUpListing(quint64 listing)
{
    return withListing(lookUpBody(), listing);
}

} // namespace PageScripts
