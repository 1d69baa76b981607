#pragma once

#include "core/hold_clock.h"
#include "ui/hold_pace.h"

#include <QElapsedTimer>
#include <QObject>

#include <vector>

class QEventLoop;

/// The desktop's hold clock: a wait runs a local event loop ended by a precise timer, so
/// the window keeps handling clicks and repaints while the process sleeps. The last
/// millisecond of a hold (all of a 1-ms hold) is held in short sleeps of at most half a
/// millisecond between looks at the events, to end it on time without keeping a core
/// busy. A hold that follows a late one without a pause ends one hold length after the
/// late one was meant to end, so a run keeps its pace when a single hold runs late. Terminate()
/// ends every running wait at once and makes later ones return immediately.
class PumpingClock : public QObject, public core::HoldClock {
    Q_OBJECT
public:
    explicit PumpingClock(QObject* parent = nullptr);

    void WaitPumping(uint32_t ms) override;
    void Terminate() override;
    bool Terminated() const override { return m_terminated; }

private:
    void SleepHandlingEvents(uint32_t ms);
    void HoldLastMillisecond(qint64 deadlineNs);

    bool m_terminated = false;
    QElapsedTimer m_steady; ///< the clock every hold's end is measured on
    HoldPace m_pace;
    std::vector<QEventLoop*> m_runningWaits; ///< innermost last; waits nest inside clicks
};
