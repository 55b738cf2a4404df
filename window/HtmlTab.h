#pragma once

#include "window/TabPage.h"

class LongLinesView;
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

    QPlainTextEdit* HTMLText() const;

private:
    WebView& m_web;
    LongLinesView* m_HTMLText;
    QString m_shown;          // the source shown, as the page gave it
    int m_shownRevision = -1; // the text area's revision when it was shown: later ones are edits
};
