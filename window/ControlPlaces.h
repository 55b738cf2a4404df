#pragma once

#include "window/AnchorLayout.h"

#include <QRect>
#include <QSize>
#include <QStringView>

#include <vector>

// The window's content at the size the control table is written for.
inline constexpr QSize kDesignedSize{880, 560};

// Where each control of the window sits: its page (or the window itself), its rectangle in the
// window's content at the designed size, the edges it keeps its distance to, and its tab value
// (equal values keep the order of the rows). The pages place their controls by name from here,
// and the layout test reads the same rows. The controls in a splitter's panes have no row: the
// splitter places them, and hands the focus on to them in its place of the tab order.
struct ControlPlace
{
    static constexpr int OnWindow = -1;

    const char* name;
    int page; // a TabIndex::Page, or OnWindow
    QRect designed;
    AnchorLayout::Anchors anchors;
    int tabValue;
};

// Every control placed by its row once, in the order in which it is created.
const std::vector<ControlPlace>& controlPlaces();

// The row of the control named `name`; every control placed has one.
const ControlPlace& controlPlace(QStringView name);

// Chains the focus through the controls of `page` that take it, by their tab values.
void orderTabs(const QWidget& container, int page);
