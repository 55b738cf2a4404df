/*
 * A centred label that opens a web address through the desktop when clicked. The Qt event
 * overrides unpack the mouse position and pass control to the StaticText1 handlers. The press
 * handler's answer decides whether the press is accepted, and that decides where Qt sends the
 * release, which is the event that opens the site.
 */
#include "window/CopyrightLink.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QMouseEvent>

CopyrightLink::CopyrightLink(const QString& copyright, QUrl site, QWidget* parent)
    : QLabel(copyright, parent)
    , m_site(std::move(site))
{
    setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    setAlignment(Qt::AlignCenter);
    setTextInteractionFlags(Qt::NoTextInteraction);
    // Changed on a copy and set back, since palette() gives read-only access. The fixed black
    // overrides the text colour of the desktop's theme.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
}

void CopyrightLink::StaticText1_MouseEnter()
{
    setCursor(Qt::OpenHandCursor);
}

bool CopyrightLink::StaticText1_MouseDown(int, int)
{
    return true; // claimed, so that the release comes here wherever it happens
}

void CopyrightLink::StaticText1_MouseUp(int, int)
{
    QDesktopServices::openUrl(m_site);
}

void CopyrightLink::enterEvent(QEnterEvent* event)
{
    StaticText1_MouseEnter();
    QLabel::enterEvent(event);
}

void CopyrightLink::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (StaticText1_MouseDown(at.x(), at.y()))
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void CopyrightLink::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    StaticText1_MouseUp(at.x(), at.y());
    event->accept();
}
