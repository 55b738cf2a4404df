#pragma once

#include "window/TabPage.h"

class QMenu;
class QTreeWidget;
class WebView;

// The Links page: every link of the loaded page, and a context menu that copies one.
class LinksTab : public TabPage
{
    Q_OBJECT
public:
    LinksTab(QWidget* reference, WebView& web);

    bool analyse() override;
    QList<QWidget*> switchedControls() const override;

    bool constructContextualMenu(QMenu* menu, int x, int y);
    bool contextualMenuAction(QAction* item);

    QTreeWidget* LinkList() const { return m_LinkList; }

private:
    void showMenu(const QPoint& position);

    WebView& m_web;
    QTreeWidget* m_LinkList;
};
