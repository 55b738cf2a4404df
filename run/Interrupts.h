#pragma once

#include <QObject>

class QSocketNotifier;

// Ctrl+C and a termination request, heard in the event loop (also inside a wait for the page)
// instead of in a signal handler, where almost nothing may be done.
class Interrupts : public QObject
{
    Q_OBJECT
public:
    explicit Interrupts(QObject* parent = nullptr);
    ~Interrupts() override;

signals:
    // `signal` is SIGINT or SIGTERM.
    void interrupted(int signal);

private:
    QSocketNotifier* m_notifier = nullptr;
};
