#include "engine/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// Shorter waits pass unnoticed; a cursor that flickers on each would only distract.
constexpr std::chrono::milliseconds kMoment{300};

} // namespace

BusyCursor::BusyCursor()
{
    m_delay.setSingleShot(true);
    QObject::connect(&m_delay, &QTimer::timeout, &m_delay, [this] {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        m_shown = true;
    });
    m_delay.start(kMoment);
}

BusyCursor::~BusyCursor()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}
