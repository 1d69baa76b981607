#pragma once

#include "core/hold_clock.h"

#include <cstdint>
#include <functional>
#include <map>

namespace testing_support {

/// A clock for tests: holds cost no real time. Virtual time advances by the held
/// milliseconds; actions scheduled at a virtual time run inside the hold that reaches
/// it (as a user's click runs inside a real wait). Each hold also calls the pump (for
/// window tests: process pending events), so nothing ever really waits.
class VirtualClock : public core::HoldClock {
public:
    /// Virtual milliseconds since the clock was made.
    uint64_t Now() const { return m_now; }
    /// Sum of all holds requested so far (including those cut short by Terminate).
    uint64_t TotalHeld() const { return m_totalHeld; }
    /// Number of WaitPumping calls so far.
    int WaitCount() const { return m_waitCount; }

    /// Runs `action` once virtual time reaches `at` (inside the hold that gets there).
    void ScheduleAt(uint64_t at, std::function<void()> action);
    /// Runs `action` `delay` virtual milliseconds from now.
    void ScheduleIn(uint64_t delay, std::function<void()> action) {
        ScheduleAt(m_now + delay, std::move(action));
    }
    /// Actions not yet run.
    size_t Pending() const { return m_actions.size(); }

    /// Called once in every hold, e.g. to process pending Qt events.
    void SetPump(std::function<void()> pump) { m_pump = std::move(pump); }

    void WaitPumping(uint32_t ms) override;
    void Terminate() override { m_terminated = true; }
    bool Terminated() const override { return m_terminated; }

private:
    uint64_t m_now = 0;
    uint64_t m_totalHeld = 0;
    int m_waitCount = 0;
    bool m_terminated = false;
    std::multimap<uint64_t, std::function<void()>> m_actions;
    std::function<void()> m_pump;
};

} // namespace testing_support
