#pragma once

#include <QList>
#include <QWidget>

class AnchorLayout;

// One page of the tab panel, with the controls it creates and places from the control table.
// A switch to the page runs its analysis, then shows its switched controls and hides those of
// every other page.
class TabPage : public QWidget
{
    Q_OBJECT
public:
    // Reads the loaded page afresh and shows what it found. False when the page went away while
    // the web page answered: nothing of the window may be touched then.
    [[nodiscard]] virtual bool analyse() { return true; }

    // The controls shown only while this page is current.
    virtual QList<QWidget*> switchedControls() const { return {}; }

protected:
    // `reference` is the window's content, in whose coordinates the control table is written.
    explicit TabPage(QWidget* reference);

    // Names `control` and places it by its row of the control table.
    template <class Control> Control* place(Control* control, const char* name)
    {
        placeNamed(control, name);
        return control;
    }

private:
    void placeNamed(QWidget* control, const char* name);

    AnchorLayout* m_anchors;
};
