#pragma once

#include "window/TabPage.h"

class QTreeWidget;
class WebView;

// The Images page: every image of the loaded page with its address, alternative text and size.
class ImagesTab : public TabPage
{
    Q_OBJECT
public:
    ImagesTab(QWidget* reference, WebView& web);

    bool analyse() override;
    QList<QWidget*> switchedControls() const override;

    QTreeWidget* ImageList() const { return m_ImageList; }

private:
    WebView& m_web;
    QTreeWidget* m_ImageList;
};
