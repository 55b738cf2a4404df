/*
 * Pairs the JavaScript expression for each list with the property reads that
 * ListQuestion::snippet() appends to an entry, giving for example document.images[2].src for the
 * third image.
 */
#include "pagescripts/InventoryScripts.h"

namespace PageScripts {
namespace {

ListQuestion entry(const char16_t* afterEntry)
{
    return ListQuestion::aboutEntry(QString::fromUtf16(afterEntry));
}

} // namespace

EntryList links()
{
    return {QStringLiteral("document.links"), {entry(u".href;")}};
}

EntryList images()
{
    return {QStringLiteral("document.images"),
            {entry(u".src"), entry(u".alt"), entry(u".height"), entry(u".width")}};
}

EntryList frames()
{
    return {QStringLiteral("document.querySelectorAll('frame, iframe')"), {entry(u".src;")}};
}

} // namespace PageScripts
