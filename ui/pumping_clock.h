#pragma once

#include "core/hold_clock.h"

#include <QObject>

#include <vector>

class QEventLoop;

/// The desktop's hold clock: a wait runs a local event loop ended by a precise timer, so
/// the window keeps handling clicks and repaints while the process sleeps; only the last
/// millisecond of a hold handles events without sleeping, to end it on time. Terminate() ends every
/// running wait at once and makes later ones return immediately.
class PumpingClock : public QObject, public core::HoldClock {
    Q_OBJECT
public:
    explicit PumpingClock(QObject* parent = nullptr);

    void WaitPumping(uint32_t ms) override;
    void Terminate() override;
    bool Terminated() const override { return m_terminated; }

private:
    void SleepHandlingEvents(uint32_t ms);

    bool m_terminated = false;
    std::vector<QEventLoop*> m_runningWaits; ///< innermost last; waits nest inside clicks
};
