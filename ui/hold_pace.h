#pragma once

#include <cstdint>

/// Where each hold of the desktop clock ends. A hold ends its length after it began,
/// unless the hold before it ran late (the window was drawn at the end of it) and this one
/// follows at once, as the holds of a run do: then it ends its length after the late one
/// was meant to end, so the run makes the delay up and keeps its pace instead of adding
/// every delay. Times are nanoseconds on one steady clock.
class HoldPace {
public:
    /// Between two holds of a run the processor only changes its state and the panel,
    /// which takes microseconds; a hold that begins later than this after the previous one
    /// follows a pause (a click, the end of a run) and owes it nothing.
    static constexpr int64_t NextHoldGapNs = 1'000'000;

    /// A hold of `lengthNs` begins at `nowNs`: where it is to end. That may already have
    /// passed when the run is behind by more than this hold.
    int64_t Begin(int64_t nowNs, int64_t lengthNs) {
        const bool makesUpDelay = m_lastEndNs >= 0 && m_lastReturnNs > m_lastEndNs &&
                                  nowNs - m_lastReturnNs <= NextHoldGapNs;
        m_lastEndNs = (makesUpDelay ? m_lastEndNs : nowNs) + lengthNs;
        return m_lastEndNs;
    }

    /// The hold begun last really ended at `nowNs`.
    void Ended(int64_t nowNs) { m_lastReturnNs = nowNs; }

private:
    int64_t m_lastEndNs = -1;    ///< where the last hold was meant to end
    int64_t m_lastReturnNs = -1; ///< when it really ended
};
