#pragma once

#include <QTimer>

// Shows the busy cursor once its owner has been busy for more than a moment, and restores the
// cursor when it goes, however the work ended.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    QTimer m_delay;
    bool m_shown = false;
};
