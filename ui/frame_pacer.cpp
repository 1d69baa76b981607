#include "ui/frame_pacer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace {

/// The steady clock and Qt's precise timers, which end within a millisecond.
class SteadyPaceTimer final : public QObject, public PaceTimer {
public:
    SteadyPaceTimer() { m_clock.start(); }

    int64_t NowNs() const override { return m_clock.nsecsElapsed(); }

    void CallAfter(int64_t delayNs, std::function<void()> due) override {
        // Rounded up: early, the request would only be held once more.
        const auto delay = std::chrono::milliseconds((delayNs + 999'999) / 1'000'000);
        // With this object as the context, a call still due when the pacer goes is dropped.
        QTimer::singleShot(delay, Qt::PreciseTimer, this, std::move(due));
    }

private:
    QElapsedTimer m_clock;
};

} // namespace

FramePacer::FramePacer(QObject* parent)
    : QObject(parent), m_ownTimer(std::make_unique<SteadyPaceTimer>()), m_timer(*m_ownTimer) {
    QCoreApplication::instance()->installEventFilter(this);
}

FramePacer::FramePacer(QObject* parent, PaceTimer& timer) : QObject(parent), m_timer(timer) {
    QCoreApplication::instance()->installEventFilter(this);
}

FramePacer::~FramePacer() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

int64_t FramePacer::FrameIntervalNs(double refreshHz) {
    const double rate = refreshHz >= 30.0 && refreshHz <= 240.0 ? refreshHz : 60.0;
    return static_cast<int64_t>(1e9 / rate);
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the application passes here; all but a window's request to draw what
    // has changed go on at once.
    if (event->type() != QEvent::UpdateRequest || m_forwarding || !watched->isWidgetType()) {
        return false;
    }
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow()) {
        return false;
    }
    auto found = m_windows.find(window);
    if (found == m_windows.end()) {
        found = m_windows.insert(window, WindowPace{});
        connect(window, &QObject::destroyed, this, [this, window] { m_windows.remove(window); });
    }
    WindowPace& pace = *found;
    if (pace.held) {
        return true; // the held request stands for this one
    }
    const int64_t now = m_timer.NowNs();
    const QScreen* screen = window->screen();
    const int64_t interval = FrameIntervalNs(screen != nullptr ? screen->refreshRate() : 0.0);
    if (!pace.drawn || now - pace.lastDrawnNs >= interval) {
        pace.drawn = true;
        pace.lastDrawnNs = now;
        return false;
    }
    // Qt sends no further request until this one is handled, so all the changes until the
    // refresh is due are drawn together by the one request sent then.
    pace.held = true;
    m_timer.CallAfter(pace.lastDrawnNs + interval - now,
                      [this, guarded = QPointer<QWidget>(window)] { SendHeldRequest(guarded); });
    return true;
}

void FramePacer::SendHeldRequest(const QPointer<QWidget>& window) {
    if (window.isNull()) {
        return;
    }
    const auto found = m_windows.find(window.data());
    if (found == m_windows.end() || !found->held) {
        return;
    }
    found->held = false;
    found->lastDrawnNs = m_timer.NowNs();
    m_forwarding = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window.data(), &request);
    m_forwarding = false;
}
