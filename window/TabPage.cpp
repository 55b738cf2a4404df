/*
 * Places a page's controls by looking each one's name up in the control table.
 */
#include "window/TabPage.h"

#include "window/AnchorLayout.h"
#include "window/ControlPlaces.h"

TabPage::TabPage(QWidget* reference)
    : m_anchors(new AnchorLayout(this, reference, kDesignedSize))
{
}

void TabPage::placeNamed(QWidget* control, const char* name)
{
    // Set first, as the lookup below reads the name back from the control.
    control->setObjectName(QLatin1StringView(name));
    const ControlPlace& place = controlPlace(control->objectName());
    m_anchors->add(control, place.designed, place.anchors);
}
