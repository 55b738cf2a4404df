#pragma once

#include "window/TabIndex.h"

#include <QString>

#include <vector>

class QWidget;
class TabPage;
class WebView;

// One row per page of the tab panel: its position, its caption, and how it is made. A page is
// made with the window's content, in whose coordinates the control table is written, and the
// web view that the Website page shows and the others ask.
struct TabPageRow
{
    TabIndex::Page page;
    QString caption;
    TabPage* (*make)(QWidget* reference, WebView& web);
};

// Every page once, in the order in which a switch sets the visibility of their controls; the
// panel places each page at its position.
const std::vector<TabPageRow>& tabPages();
