#pragma once

#include "window/TabPage.h"

class QPlainTextEdit;
class WebView;

// The HTML page: the loaded page's source.
class HtmlTab : public TabPage
{
    Q_OBJECT
public:
    HtmlTab(QWidget* reference, WebView& web);

    bool analyse() override;
    QList<QWidget*> switchedControls() const override;

    QPlainTextEdit* HTMLText() const { return m_HTMLText; }

private:
    WebView& m_web;
    QPlainTextEdit* m_HTMLText;
};
