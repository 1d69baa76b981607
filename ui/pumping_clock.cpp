#include "ui/pumping_clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The last millisecond of a hold sleeps in slices this long at most between two looks at
// the window's events: a click is handled within half a millisecond, and each look, which
// costs some microseconds even when nothing is pending, comes only twice per millisecond.
constexpr qint64 SliceNs = 500'000;
// A thread's sleep may wake up to some 50 µs late; a slice ends this long before the
// deadline, and the rest handles events until the deadline.
constexpr qint64 WakeUpMarginNs = 70'000;
constexpr qint64 NsPerMs = 1'000'000;

} // namespace

PumpingClock::PumpingClock(QObject* parent) : QObject(parent) {
    m_steady.start();
}

void PumpingClock::WaitPumping(uint32_t ms) {
    if (ms == 0 || m_terminated) {
        return;
    }
    const qint64 now = m_steady.nsecsElapsed();
    const qint64 deadline = m_pace.Begin(now, static_cast<qint64>(ms) * NsPerMs);
    // The event loop sleeps through all but the last millisecond. Its wake-up is rounded to
    // whole milliseconds and comes late after a repaint, which would stretch every 1-ms
    // step of the fast clock by half; so the last millisecond (all of a 1-ms hold, the
    // only hold of "Taktgenerator II") is held by the thread itself: it handles the
    // pending events, sleeps a slice of at most half a millisecond, and again, until the
    // deadline is near enough that a sleep could overshoot it; only that rest, some 70 µs,
    // handles events without sleeping. A core is then busy for about a twentieth of such a
    // hold instead of all of it. A hold whose end has already passed still handles the
    // pending events once.
    // The event loop's timer counts whole milliseconds: it is set to the whole number
    // nearest to all but the last millisecond, so that the thread holds some 0.5 to 1.5 ms.
    const qint64 loopNs = deadline - now - NsPerMs;
    if (loopNs >= NsPerMs / 2) {
        SleepHandlingEvents(static_cast<uint32_t>((loopNs + NsPerMs / 2) / NsPerMs));
    }
    HoldLastMillisecond(deadline);
    m_pace.Ended(m_steady.nsecsElapsed());
}

void PumpingClock::HoldLastMillisecond(qint64 deadlineNs) {
    while (!m_terminated) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const qint64 remaining = deadlineNs - m_steady.nsecsElapsed();
        if (remaining <= 0) {
            return;
        }
        if (remaining > WakeUpMarginNs) {
            std::this_thread::sleep_for(
                std::chrono::nanoseconds(std::min(remaining - WakeUpMarginNs, SliceNs)));
        }
    }
}

void PumpingClock::SleepHandlingEvents(uint32_t ms) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The coarse default timer may be off by several percent; the animation's pace
    // depends on exact holds.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    m_runningWaits.push_back(&loop);
    timer.start(static_cast<int>(std::min<uint32_t>(ms, INT32_MAX)));
    loop.exec();
    m_runningWaits.erase(std::find(m_runningWaits.begin(), m_runningWaits.end(), &loop));
}

void PumpingClock::Terminate() {
    m_terminated = true;
    for (QEventLoop* loop : m_runningWaits) {
        loop->quit();
    }
}
