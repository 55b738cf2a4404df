// Events held back during a wait: their order, and what a later event or a new wait does to it.
#include "engine/HeldEvents.h"
#include "support/Waits.h"

#include <QTest>

#include <memory>

class TestHeldEvents : public QObject
{
    Q_OBJECT
private slots:
    void laterEventQueuesBehindHeldOnes();
    void eventStartingAWaitHoldsTheRestBack();
    void eventEndingTheHolderEndsTheDelivery();
};

// Released events come from the event loop, not from the end of the wait; one that arrives
// before they came waits behind them, so that listeners hear the engine's order.
void TestHeldEvents::laterEventQueuesBehindHeldOnes()
{
    HeldEvents events;
    QStringList heard;
    events.deliver([&] { heard.append("before"); });
    events.hold();
    events.deliver([&] { heard.append("first"); });
    events.deliver([&] { heard.append("second"); });
    events.release();
    events.deliver([&] { heard.append("later"); });
    QCOMPARE(heard, QStringList{"before"});
    WAIT_COMPARE(heard, (QStringList{"before", "first", "second", "later"}));
}

void TestHeldEvents::eventStartingAWaitHoldsTheRestBack()
{
    HeldEvents events;
    QStringList heard;
    events.hold();
    events.deliver([&] {
        heard.append("starts a wait");
        events.hold();
    });
    events.deliver([&] { heard.append("after the wait"); });
    events.release();
    WAIT_COMPARE(heard, QStringList{"starts a wait"});
    Waits::pause(50); // the rest stays held while that wait goes on
    QCOMPARE(heard, QStringList{"starts a wait"});

    events.release();
    WAIT_COMPARE(heard, (QStringList{"starts a wait", "after the wait"}));
}

// A listener may tear down the view, and the events with it; the rest are then dropped.
void TestHeldEvents::eventEndingTheHolderEndsTheDelivery()
{
    auto events = std::make_unique<HeldEvents>();
    QStringList heard;
    events->hold();
    events->deliver([&] {
        heard.append("ends it");
        events.reset();
    });
    events->deliver([&] { heard.append("never"); });
    events->release();
    WAIT_VERIFY(!events);
    QCoreApplication::processEvents();
    QCOMPARE(heard, QStringList{"ends it"});
}

QTEST_GUILESS_MAIN(TestHeldEvents)
#include "tst_heldevents.moc"
