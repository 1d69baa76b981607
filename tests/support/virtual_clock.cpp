#include "support/virtual_clock.h"

#include <utility>

namespace testing_support {

void VirtualClock::ScheduleAt(uint64_t at, std::function<void()> action) {
    m_actions.emplace(at, std::move(action));
}

void VirtualClock::WaitPumping(uint32_t ms) {
    ++m_waitCount;
    m_totalHeld += ms;
    if (m_terminated) {
        return;
    }
    const uint64_t target = m_now + ms;
    if (m_pump) {
        m_pump();
    }
    // Actions due within this hold run in time order; each may hold again itself
    // (a nested click), which moves time on, so re-check the front every round.
    while (!m_terminated && !m_actions.empty() && m_actions.begin()->first <= target) {
        auto node = m_actions.extract(m_actions.begin());
        if (node.key() > m_now) {
            m_now = node.key();
        }
        node.mapped()();
        if (m_pump) {
            m_pump();
        }
    }
    if (m_terminated) {
        return;
    }
    if (target > m_now) {
        m_now = target;
    }
}

} // namespace testing_support
