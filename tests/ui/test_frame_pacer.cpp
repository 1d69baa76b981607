#include "ui/frame_pacer.h"

#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

constexpr int64_t Ms = 1'000'000;

/// A clock moved by hand; calls come due only when it is moved past them.
class HandTimer final : public PaceTimer {
public:
    int64_t NowNs() const override { return now; }
    void CallAfter(int64_t delayNs, std::function<void()> due) override {
        m_calls.push_back({now + delayNs, std::move(due)});
    }
    /// Moves the clock to `to` and makes the calls that are due by then.
    void MoveTo(int64_t to) {
        now = to;
        std::vector<Call> due;
        std::vector<Call> later;
        for (Call& call : m_calls) {
            (call.atNs <= now ? due : later).push_back(std::move(call));
        }
        m_calls = std::move(later);
        for (Call& call : due) {
            call.run();
        }
    }
    size_t Pending() const { return m_calls.size(); }
    int64_t now = 0;

private:
    struct Call {
        int64_t atNs;
        std::function<void()> run;
    };
    std::vector<Call> m_calls;
};

/// Notes the value it shows each time it is drawn.
class Gauge final : public QWidget {
public:
    using QWidget::QWidget;
    void Show(int value) {
        m_value = value;
        update();
    }
    std::vector<int> drawn;

protected:
    void paintEvent(QPaintEvent*) override {
        drawn.push_back(m_value);
        QPainter(this).fillRect(rect(), m_value % 2 == 0 ? Qt::white : Qt::black);
    }

private:
    int m_value = 0;
};

/// A shown window with a gauge in it, paced by a hand clock, drawn once and quiet.
struct PacedWindow {
    PacedWindow() : pacer(nullptr, timer) {
        window = std::make_unique<QWidget>();
        window->resize(120, 80);
        gauge = new Gauge(window.get());
        gauge->setGeometry(10, 10, 40, 40);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            qFatal("the window was not shown");
        }
        QCoreApplication::processEvents();
        timer.MoveTo(1000 * Ms);
        gauge->drawn.clear();
    }
    int64_t Interval() const {
        return FramePacer::FrameIntervalNs(window->screen()->refreshRate());
    }

    HandTimer timer;
    FramePacer pacer;
    std::unique_ptr<QWidget> window;
    Gauge* gauge = nullptr;
};

} // namespace

class TestFramePacer : public QObject {
    Q_OBJECT
private slots:
    void changesWithinAFrameAreDrawnOnceWhenItIsDue_data();
    void changesWithinAFrameAreDrawnOnceWhenItIsDue();
    void aChangeAfterAFrameIsDrawnAtOnce();
    void aWindowGoneWhileHeldIsLeftAlone();
    void frameIntervalFollowsTheScreen_data();
    void frameIntervalFollowsTheScreen();
};

void TestFramePacer::changesWithinAFrameAreDrawnOnceWhenItIsDue_data() {
    QTest::addColumn<int>("changes");
    QTest::newRow("one change") << 1;
    QTest::newRow("twelve changes") << 12;
}

void TestFramePacer::changesWithinAFrameAreDrawnOnceWhenItIsDue() {
    QFETCH(int, changes);
    PacedWindow paced;
    const int64_t firstDrawn = paced.timer.now;
    paced.gauge->Show(1);
    QCoreApplication::processEvents();
    QCOMPARE(paced.gauge->drawn, std::vector<int>{1}); // nothing drawn lately: at once

    for (int change = 0; change < changes; ++change) {
        paced.timer.MoveTo(paced.timer.now + Ms);
        paced.gauge->Show(2 + change);
        QCoreApplication::processEvents();
    }
    QCOMPARE(paced.gauge->drawn, std::vector<int>{1});
    QCOMPARE(paced.timer.Pending(), size_t{1});

    paced.timer.MoveTo(firstDrawn + paced.Interval() - 1);
    QCOMPARE(paced.gauge->drawn, std::vector<int>{1});
    paced.timer.MoveTo(firstDrawn + paced.Interval());
    QCOMPARE(paced.gauge->drawn, (std::vector<int>{1, 1 + changes})); // the latest state
    QCOMPARE(paced.timer.Pending(), size_t{0});
}

void TestFramePacer::aChangeAfterAFrameIsDrawnAtOnce() {
    PacedWindow paced;
    paced.gauge->Show(1);
    QCoreApplication::processEvents();
    paced.timer.MoveTo(paced.timer.now + paced.Interval());
    paced.gauge->Show(2);
    QCoreApplication::processEvents();
    QCOMPARE(paced.gauge->drawn, (std::vector<int>{1, 2}));
    QCOMPARE(paced.timer.Pending(), size_t{0});
}

void TestFramePacer::aWindowGoneWhileHeldIsLeftAlone() {
    PacedWindow paced;
    paced.gauge->Show(1);
    QCoreApplication::processEvents();
    paced.timer.MoveTo(paced.timer.now + Ms);
    paced.gauge->Show(2);
    QCoreApplication::processEvents();
    QCOMPARE(paced.timer.Pending(), size_t{1});
    const int64_t interval = paced.Interval();
    paced.window.reset();
    paced.timer.MoveTo(paced.timer.now + interval);
    QCOMPARE(paced.timer.Pending(), size_t{0});

    // A new window (which may well get the same address) is not held by the old one's
    // request.
    QWidget next;
    auto* gauge = new Gauge(&next);
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QCoreApplication::processEvents();
    gauge->drawn.clear();
    paced.timer.MoveTo(paced.timer.now + interval);
    gauge->Show(3);
    QCoreApplication::processEvents();
    QCOMPARE(gauge->drawn, std::vector<int>{3});
}

void TestFramePacer::frameIntervalFollowsTheScreen_data() {
    QTest::addColumn<double>("refreshHz");
    QTest::addColumn<int64_t>("intervalNs");
    QTest::newRow("60 Hz") << 60.0 << int64_t{16'666'666};
    QTest::newRow("144 Hz") << 144.0 << int64_t{6'944'444};
    QTest::newRow("30 Hz") << 30.0 << int64_t{33'333'333};
    QTest::newRow("no rate known") << 0.0 << int64_t{16'666'666};
    QTest::newRow("an impossible rate") << 1000.0 << int64_t{16'666'666};
}

void TestFramePacer::frameIntervalFollowsTheScreen() {
    QFETCH(double, refreshHz);
    QFETCH(int64_t, intervalNs);
    QCOMPARE(FramePacer::FrameIntervalNs(refreshHz), intervalNs);
}

QTEST_MAIN(TestFramePacer)
#include "test_frame_pacer.moc"
