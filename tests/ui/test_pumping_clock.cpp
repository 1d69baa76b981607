#include "ui/hold_pace.h"
#include "ui/pumping_clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class TestPumpingClock : public QObject {
    Q_OBJECT
private slots:
    void holdsForTheTimeWhileHandlingEvents_data();
    void holdsForTheTimeWhileHandlingEvents();
    void zeroReturnsWithoutHandlingEvents();
    void terminateEndsRunningWaitAtOnce();
    void terminateEndsNestedWaits();
    void waitsAfterTerminateReturnAtOnce();
    void holdEndsOnTheRunsPace_data();
    void holdEndsOnTheRunsPace();
};

void TestPumpingClock::holdsForTheTimeWhileHandlingEvents_data() {
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<int>("eventAtMs");
    QTest::newRow("one millisecond, event pending") << 1 << 0;
    QTest::newRow("two milliseconds, event pending") << 2 << 0;
    QTest::newRow("short hold") << 20 << 5;
    QTest::newRow("event right away") << 40 << 0;
    QTest::newRow("longer hold") << 120 << 60;
}

void TestPumpingClock::holdsForTheTimeWhileHandlingEvents() {
    QFETCH(int, holdMs);
    QFETCH(int, eventAtMs);
    PumpingClock clock;
    QObject scope; // cancels this case's timers when it ends
    bool handled = false;
    QTimer::singleShot(eventAtMs, Qt::PreciseTimer, &scope, [&] { handled = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    clock.WaitPumping(static_cast<uint32_t>(holdMs));
    QVERIFY(handled);
    QVERIFY2(elapsed.elapsed() >= holdMs, "returned before the hold was over");
}

void TestPumpingClock::zeroReturnsWithoutHandlingEvents() {
    PumpingClock clock;
    QObject scope; // cancels this case's timers when it ends
    bool handled = false;
    QTimer::singleShot(0, &scope, [&] { handled = true; });
    clock.WaitPumping(0);
    QCOMPARE(handled, false);
}

void TestPumpingClock::terminateEndsRunningWaitAtOnce() {
    PumpingClock clock;
    QObject scope; // cancels this case's timers when it ends
    QTimer::singleShot(10, &scope, [&] { clock.Terminate(); });
    QElapsedTimer elapsed;
    elapsed.start();
    clock.WaitPumping(600000);
    QVERIFY(clock.Terminated());
    QVERIFY2(elapsed.elapsed() < 600000, "the wait ran to its end");
}

void TestPumpingClock::terminateEndsNestedWaits() {
    PumpingClock clock;
    QObject scope; // cancels this case's timers when it ends
    bool innerReturned = false;
    QTimer::singleShot(5, &scope, [&] {
        QTimer::singleShot(5, &scope, [&] { clock.Terminate(); });
        clock.WaitPumping(600000); // a click that holds, inside the outer hold
        innerReturned = true;
    });
    clock.WaitPumping(600000);
    QVERIFY(innerReturned);
}

void TestPumpingClock::waitsAfterTerminateReturnAtOnce() {
    PumpingClock clock;
    QObject scope; // cancels this case's timers when it ends
    clock.Terminate();
    bool handled = false;
    QTimer::singleShot(0, &scope, [&] { handled = true; });
    clock.WaitPumping(600000);
    QCOMPARE(handled, false);
}

namespace {
constexpr int64_t Ms = 1'000'000;
} // namespace

void TestPumpingClock::holdEndsOnTheRunsPace_data() {
    // A first hold, then how it really ended, then the next hold: when that one begins and
    // how long it is; where it is to end.
    QTest::addColumn<int64_t>("firstBeginNs");
    QTest::addColumn<int64_t>("firstLengthNs");
    QTest::addColumn<int64_t>("firstReturnNs");
    QTest::addColumn<int64_t>("nextBeginNs");
    QTest::addColumn<int64_t>("nextLengthNs");
    QTest::addColumn<int64_t>("expectedEndNs");
    QTest::newRow("on time, next at once")
        << 0 * Ms << 1 * Ms << 1 * Ms << 1 * Ms + 50'000 << 1 * Ms << 2 * Ms + 50'000;
    QTest::newRow("some microseconds late, next at once: made up")
        << 0 * Ms << 1 * Ms << 1 * Ms + 40'000 << 1 * Ms + 50'000 << 1 * Ms << 2 * Ms;
    QTest::newRow("late, next at once: made up")
        << 0 * Ms << 1 * Ms << 3 * Ms << 3 * Ms + 20'000 << 1 * Ms << 2 * Ms;
    QTest::newRow("late by more than the next hold: its end has passed")
        << 0 * Ms << 1 * Ms << 4 * Ms << 4 * Ms << 2 * Ms << 3 * Ms;
    QTest::newRow("late, next after a pause: owes nothing")
        << 0 * Ms << 1 * Ms << 3 * Ms << 3 * Ms + 2 * Ms << 1 * Ms << 6 * Ms;
    QTest::newRow("late, next just within the gap")
        << 10 * Ms << 5 * Ms << 17 * Ms << 18 * Ms << 5 * Ms << 20 * Ms;
}

void TestPumpingClock::holdEndsOnTheRunsPace() {
    QFETCH(int64_t, firstBeginNs);
    QFETCH(int64_t, firstLengthNs);
    QFETCH(int64_t, firstReturnNs);
    QFETCH(int64_t, nextBeginNs);
    QFETCH(int64_t, nextLengthNs);
    QFETCH(int64_t, expectedEndNs);
    HoldPace pace;
    QCOMPARE(pace.Begin(firstBeginNs, firstLengthNs), firstBeginNs + firstLengthNs);
    pace.Ended(firstReturnNs);
    QCOMPARE(pace.Begin(nextBeginNs, nextLengthNs), expectedEndNs);
}

QTEST_GUILESS_MAIN(TestPumpingClock)
#include "test_pumping_clock.moc"
