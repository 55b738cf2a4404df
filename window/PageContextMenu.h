#pragma once

#include <QObject>
#include <QPoint>

class QMenu;
class WebView;

// The page's context menu: the engine's own items that work in Quilmar and, when the click was
// on a form field (or a label of one), an item at the end that leads to the field's row.
//
// The engine asks for the menu from inside its own work, where no script may run; the web view
// passes the request on afterwards, and only then is the page asked what lies at the point.
class PageContextMenu : public QObject
{
    Q_OBJECT
public:
    // Lives as long as `web`, which it serves.
    explicit PageContextMenu(WebView& web);

signals:
    // "Inspect Field": the field at these positions of the page's forms and their elements.
    void inspectFieldChosen(int form, int element);
    // "Inspect Field in Frame...": the frame to offer for loading.
    void inspectFrameChosen(const QString& address);

private:
    void show(const QPoint& position);
    void addInspectItem(QMenu& menu, const QPoint& position);

    WebView& m_web;
};
