#pragma once

#include <QtGlobal>

// What a discovery listed is kept in the page's program script world (see
// pagescripts/ListingScripts.h) under the number of that discovery; records carry the number to
// find their listing again.
namespace ListedElements {

// A new number for a discovery.
quint64 nextListing();

} // namespace ListedElements
