#pragma once

#include <QObject>

class QTreeWidget;
class WebView;

// The tooltip of a field row of the form list: the field's label, as the recorder's steps show it.
// It is asked of the page for that one field when the tooltip is about to show, so that discovery
// asks nothing more on pages of many fields.
class FieldLabelTips : public QObject
{
public:
    // Lives as long as `list`.
    FieldLabelTips(QTreeWidget& list, WebView& web);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget& m_list;
    WebView& m_web;
};
