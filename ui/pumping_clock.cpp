#include "ui/pumping_clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

PumpingClock::PumpingClock(QObject* parent) : QObject(parent) {}

void PumpingClock::WaitPumping(uint32_t ms) {
    if (ms == 0 || m_terminated) {
        return;
    }
    const QDeadlineTimer deadline(static_cast<qint64>(ms), Qt::PreciseTimer);
    // The event loop sleeps through all but the last millisecond. Its wake-up is rounded to
    // whole milliseconds and comes late after a repaint, which would stretch every 1-ms
    // step of the fast clock by half; so the last millisecond handles events until the
    // exact deadline. That costs at most one millisecond of busy time per hold.
    if (ms > 1) {
        SleepHandlingEvents(ms - 1);
    }
    while (!m_terminated && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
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
