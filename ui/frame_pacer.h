#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

/// Where the frame pacer takes its time from and how it asks to be called back later; the
/// desktop uses the steady clock and a precise timer, tests a clock they move by hand.
class PaceTimer {
public:
    virtual ~PaceTimer() = default;
    /// Nanoseconds on a clock that never goes back.
    virtual int64_t NowNs() const = 0;
    /// Calls `due` once, on the window's thread, `delayNs` from now (or soon after).
    virtual void CallAfter(int64_t delayNs, std::function<void()> due) = 0;
};

/// Draws each window at most once per screen refresh. A fast run changes the processor
/// page every millisecond, and drawing every change kept a core busy although the screen
/// shows only one picture per refresh. The pacer watches the requests Qt sends a window to
/// draw what has changed: one that comes sooner than a refresh after the window was last
/// drawn is held back, and a single request is sent when that refresh is due, so the
/// window always shows its latest state within one refresh. Drawing on demand (repaint(),
/// exposing a window) is not held.
class FramePacer : public QObject {
    Q_OBJECT
public:
    /// Paces every window of the application from now on, with the steady clock; belongs
    /// to `parent`.
    explicit FramePacer(QObject* parent);
    /// Paces every window of the application with `timer` (not owned; it must outlive the
    /// pacer).
    FramePacer(QObject* parent, PaceTimer& timer);
    ~FramePacer() override;

    /// The shortest time between two drawings of a window whose screen refreshes
    /// `refreshHz` times a second (rates outside 30–240 Hz count as 60 Hz).
    static int64_t FrameIntervalNs(double refreshHz);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct WindowPace {
        int64_t lastDrawnNs = 0;
        bool drawn = false;
        bool held = false;
    };

    void SendHeldRequest(const QPointer<QWidget>& window);

    std::unique_ptr<PaceTimer> m_ownTimer;
    PaceTimer& m_timer;
    QHash<const QWidget*, WindowPace> m_windows;
    bool m_forwarding = false; ///< the held request is being sent
};
