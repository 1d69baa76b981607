#pragma once

#include <cstdint>

namespace core {

/// How the processor holds its animated steps. The window supplies a clock that keeps
/// handling events while it holds; tests supply a virtual one.
class HoldClock {
public:
    virtual ~HoldClock() = default;
    /// Holds `ms` milliseconds while events are handled; returns at once for 0 ms or
    /// once Terminate() was called.
    virtual void WaitPumping(uint32_t ms) = 0;
    /// The window is closing: every wait returns at once from now on.
    virtual void Terminate() = 0;
    /// True once Terminate() was called.
    virtual bool Terminated() const = 0;
};

} // namespace core
