#include "ui/pumping_clock.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

PumpingClock::PumpingClock(QObject* parent) : QObject(parent) {}

void PumpingClock::WaitPumping(uint32_t ms) {
    if (ms == 0 || m_terminated) {
        return;
    }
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
