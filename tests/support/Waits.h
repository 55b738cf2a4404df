#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

// Waits that keep the web engine going. The engine does its work on this thread, one task after
// the other; QTest's own waits sleep between their passes over the events, so that each task
// waits for the next pass and a page that loads in 10 ms takes a second. These run a real event
// loop instead, which wakes for every event as it comes.
//
// Bounds are generous: a wait whose condition comes true returns at once, so the bound only
// matters on a machine many times slower than usual, and there it should not fail the test.

namespace Waits {

// How long a wait for a condition may take by default.
inline constexpr int kDefaultMs = 20000;
// How often the condition is looked at while events come and go.
inline constexpr int kLookEveryMs = 5;

// Runs the event loop for `ms`: for what must not happen meanwhile.
inline void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until `done()` holds, at most `timeoutMs`. `done` is called from here,
// never from inside an event, so it may ask the page itself. Returns whether it held.
template <typename Predicate>
[[nodiscard]] bool waitUntil(Predicate done, int timeoutMs = kDefaultMs)
{
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        pause(int(std::min<qint64>(kLookEveryMs, std::max<qint64>(deadline.remainingTime(), 1))));
    }
    return true;
}

} // namespace Waits

// QTRY_VERIFY and QTRY_COMPARE, over the waits above.
#define WAIT_VERIFY_WITH_TIMEOUT(expr, timeout)                                                    \
    do {                                                                                           \
        (void)Waits::waitUntil([&] { return bool(expr); }, timeout);                               \
        QVERIFY(expr);                                                                             \
    } while (false)
#define WAIT_VERIFY(expr) WAIT_VERIFY_WITH_TIMEOUT(expr, Waits::kDefaultMs)

#define WAIT_VERIFY2_WITH_TIMEOUT(expr, message, timeout)                                          \
    do {                                                                                           \
        (void)Waits::waitUntil([&] { return bool(expr); }, timeout);                               \
        QVERIFY2(expr, message);                                                                   \
    } while (false)
#define WAIT_VERIFY2(expr, message) WAIT_VERIFY2_WITH_TIMEOUT(expr, message, Waits::kDefaultMs)

#define WAIT_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                       \
    do {                                                                                           \
        (void)Waits::waitUntil([&] { return (actual) == (expected); }, timeout);                   \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define WAIT_COMPARE(actual, expected)                                                             \
    WAIT_COMPARE_WITH_TIMEOUT(actual, expected, Waits::kDefaultMs)
