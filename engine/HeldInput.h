#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class HeldEvents;
class QEvent;

// The user's input to the whole program while it waits for a page: held back while this object
// lives, then handed to `events`, which delivers it in its order after the wait. So no click or
// key starts anything inside the wait. A request to close a window is not input here and goes
// through at once: a page that answers slowly must not keep the window open. (An event loop that
// excludes user input holds the close request too, because the window systems count it as input.)
class HeldInput : public QObject
{
    Q_OBJECT
public:
    explicit HeldInput(HeldEvents& events);
    ~HeldInput() override;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QPointer<HeldEvents> m_events; // gone with a view torn down during the wait, and the input too
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};
