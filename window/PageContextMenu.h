#pragma once

#include "forms/FieldIdentity.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QMenu;
class WebView;

// The page's context menu: the engine's own items that work in Quilmar and, when the click was
// on a form field (or a label of one), an item at the end that leads to the field's row, and
// one that points the step selected on the Script page at the field. Shift +
// right-click opens the program's own menu, with the page's history items and that item,
// whatever the page does with its context-menu events.
//
// The engine asks for the menu from inside its own work, where no script may run; the web view
// passes the request on afterwards, and only then is the page asked what lies at the point.
class PageContextMenu : public QObject
{
    Q_OBJECT
public:
    // Lives as long as `web`, which it serves.
    explicit PageContextMenu(WebView& web);

    // The step a field could be used for, as the step list shows it.
    struct StepChoice
    {
        int row = -1;        // of the script
        int number = 0;      // as the list numbers it
        bool usable = false; // a step of the page shown, and the script is not playing
    };
    // Asked as the menu opens; none when no step is selected.
    std::function<std::optional<StepChoice>()> selectedStep;

signals:
    // "Inspect Field": the field of right-click `click`, kept in the page (see clickedField).
    void inspectFieldChosen(quint64 click);
    // "Inspect Field in Frame...": the frame to offer for loading, and the field within the
    // frame's document when the frame let us see it.
    void inspectFrameChosen(const QString& address, const std::optional<FieldIdentity>& field);
    // "Use for Step N": the field of right-click `click` for the step at `row` of the script.
    void useForStepChosen(quint64 click, int row);

private:
    void showEngineMenu(const QPoint& position);
    void showProgramMenu(const QPoint& position);
    void popUp(QMenu* menu, const QPoint& position, bool editable);
    void addInspectItem(QMenu& menu, const QPoint& position, bool editable);
    void addUseForStepItem(QMenu& menu, quint64 click);

    WebView& m_web;
    quint64 m_clicks = 0;
};
