#pragma once

#include "window/MainWindow.h"

#include <vector>

// One page of the tab panel. The table of these drives both the building of the panel and the
// page switch: a switch runs the analysis of the page it lands on, then shows that page's
// controls and hides those of every other page.
struct TabPage
{
    using Control = QWidget* (*)(const MainWindow&);

    MainWindow::Page page;
    QString caption;
    void (MainWindow::*analysis)() = nullptr; // reads the loaded page afresh on every switch
    std::vector<Control> shown;               // hidden while another page is current
};

// Every page once, in the order in which a switch sets the visibility of their controls; the
// panel places each page at its value.
const std::vector<TabPage>& tabPages();

// The row of `page`, or null for a value no page has.
const TabPage* tabPage(int page);
