#pragma once

#include <QFlags>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

// Keeps controls at fixed distances from the edges they are anchored to.
//
// Every rectangle is given in the coordinates of one reference widget (the window's content) at
// its designed size. When the reference has another size, a control anchored left and right
// stretches with it, one anchored only right moves with the right edge, and so on; the result is
// mapped into the control's own container, which may sit anywhere inside the reference (a tab
// page, say). The container's resize triggers the placement, so controls on a hidden page are
// placed when that page is shown.
class AnchorLayout : public QObject
{
    Q_OBJECT
public:
    enum Edge
    {
        Left = 0x1,
        Top = 0x2,
        Right = 0x4,
        Bottom = 0x8
    };
    Q_DECLARE_FLAGS(Anchors, Edge)

    AnchorLayout(QWidget* container, QWidget* reference, QSize designedSize);

    void add(QWidget* control, const QRect& designed, Anchors anchors);
    void apply();

    // Where `designed` goes when the reference is `current` instead of `designedSize`.
    static QRect anchored(const QRect& designed, Anchors anchors, QSize designedSize,
                          QSize current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry
    {
        QPointer<QWidget> control;
        QRect designed;
        Anchors anchors;
    };

    QWidget* m_container;
    QWidget* m_reference;
    QSize m_designedSize;
    QList<Entry> m_entries;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AnchorLayout::Anchors)
