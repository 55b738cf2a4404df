#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

// Shift + right-click on the view asks for the program's own context menu, as common browsers
// do. The page never hears of that click, so no handler of its own can cancel the menu or learn
// that it was asked for. Watches the view and the surfaces the engine puts into it.
class ShiftRightClick : public QObject
{
public:
    // `requested` gets the click's position in the view; lives as long as `view`.
    ShiftRightClick(QWidget& view, std::function<void(QPoint)> requested);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);

    QWidget& m_view;
    std::function<void(QPoint)> m_requested;
    bool m_clickHeld = false; // its release is ours too
};
