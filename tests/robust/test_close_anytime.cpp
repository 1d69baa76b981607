// Closing the window at any moment ends the program at once, on the desktop's own clock:
// during a run of "Taktgenerator I", during the input instruction's wait for "Enter" and
// while a help box is open. These are the only tests whose promise is a measured time:
// from the close to the return of the click handler that was running, and to the return
// of the application's event loop.

#include "ui/app_services.h"
#include "ui/unitmrt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace {

/// What is going on when the window closes.
enum class Moment {
    GeneratorRun,
    InputWait,
    DesktopHelpBox,
    InactiveHelpBox,
    HelpBoxDuringRun,
    ScriptedHelpBox
};

/// The promise: the program is gone this soon after the close.
constexpr qint64 kEndWithinMs = 200;
/// Far beyond the promise: a scenario that has not ended by then hangs, and is ended by
/// force so that the test fails instead of stalling the run.
constexpr int kGiveUpAfterMs = 5000;

template <typename T = QWidget> T* Find(QWidget& form, const char* name) {
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("no widget named %s", name);
    }
    return widget;
}

/// A message that stays "on the screen" in a nested event loop until the window's clock
/// is terminated, as a box that closes with its window does.
std::function<void(QMessageBox::Icon, const QString&)> BoxUntilTerminated(core::HoldClock& clock,
                                                                          bool& shown) {
    return [&clock, &shown](QMessageBox::Icon, const QString&) {
        shown = true;
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (clock.Terminated()) {
                loop.quit();
            }
        });
        QTimer::singleShot(kGiveUpAfterMs, &loop, &QEventLoop::quit);
        poll.start();
        loop.exec();
    };
}

/// True when a message box of the desktop is on the screen.
bool MessageBoxShown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible()) {
            return true;
        }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Moment)

class TestCloseAnytime : public QObject {
    Q_OBJECT
private slots:
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
};

void TestCloseAnytime::closingEndsTheProgram_data() {
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<bool>("viaButton");
    QTest::newRow("generator I, Beenden") << Moment::GeneratorRun << true;
    QTest::newRow("generator I, close") << Moment::GeneratorRun << false;
    QTest::newRow("input wait, Beenden") << Moment::InputWait << true;
    QTest::newRow("input wait, close") << Moment::InputWait << false;
    QTest::newRow("desktop help box, Beenden") << Moment::DesktopHelpBox << true;
    QTest::newRow("desktop help box, close") << Moment::DesktopHelpBox << false;
    QTest::newRow("box of inactive window, Beenden") << Moment::InactiveHelpBox << true;
    QTest::newRow("box of inactive window, close") << Moment::InactiveHelpBox << false;
    QTest::newRow("help box inside a run, Beenden") << Moment::HelpBoxDuringRun << true;
    QTest::newRow("help box inside a run, close") << Moment::HelpBoxDuringRun << false;
    QTest::newRow("nested help loop, Beenden") << Moment::ScriptedHelpBox << true;
    QTest::newRow("nested help loop, close") << Moment::ScriptedHelpBox << false;
}

void TestCloseAnytime::closingEndsTheProgram() {
    QFETCH(Moment, moment);
    QFETCH(bool, viaButton);

    AppServices services = AppServices::desktop();
    bool scriptedBoxShown = false;
    if (moment == Moment::ScriptedHelpBox) {
        services.showMessage = BoxUntilTerminated(*services.clock, scriptedBoxShown);
    }
    TForm1 form(services);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();

    auto* pages = Find<QTabWidget>(form, "PageControl");
    QAbstractButton* start = Find<QAbstractButton>(form, "bHilfe");
    int closeAfterMs = 300;
    switch (moment) {
    case Moment::GeneratorRun:
    case Moment::HelpBoxDuringRun:
        pages->setCurrentIndex(4);
        Find<QAbstractButton>(form, "rbTaktG")->click();
        start = Find<QAbstractButton>(form, "bTakt");
        // Inside the first instruction's fetch, each of whose holds lasts 500 ms or more.
        closeAfterMs = 700;
        break;
    case Moment::InputWait:
        // The fast generator gets to the input instruction at once; it then waits.
        form.memory().ReplaceAll({"0001", "0000"});
        pages->setCurrentIndex(4);
        Find<QAbstractButton>(form, "rbTaktG1")->click();
        start = Find<QAbstractButton>(form, "bTakt");
        break;
    case Moment::InactiveHelpBox:
        // A message can come while another program has the focus (an error in a run).
        QApplication::setActiveWindow(nullptr);
        QVERIFY(QApplication::activeWindow() == nullptr);
        break;
    case Moment::DesktopHelpBox:
    case Moment::ScriptedHelpBox:
        break;
    }

    QElapsedTimer elapsed;
    elapsed.start();
    qint64 closedAt = -1;
    qint64 handlerReturnedAt = -1;
    bool busyAtClose = false;
    bool gaveUp = false;
    QObject scope; // cancels this case's timers when it ends
    QTimer::singleShot(0, &scope, [&] {
        start->click();
        handlerReturnedAt = elapsed.elapsed();
    });
    if (moment == Moment::HelpBoxDuringRun) {
        // The pupil asks for help while the generator runs: the box opens inside a hold.
        QTimer::singleShot(400, &scope, [&] { Find<QAbstractButton>(form, "bHilfe")->click(); });
    }
    QTimer::singleShot(closeAfterMs, Qt::PreciseTimer, &scope, [&] {
        switch (moment) {
        case Moment::GeneratorRun:
            busyAtClose = form.machine().CycleStep > 0;
            break;
        case Moment::InputWait:
            busyAtClose = Find<QGroupBox>(form, "gbZahlE")->isVisible();
            break;
        case Moment::DesktopHelpBox:
        case Moment::InactiveHelpBox:
            busyAtClose = MessageBoxShown();
            break;
        case Moment::HelpBoxDuringRun:
            busyAtClose = MessageBoxShown() && form.machine().CycleStep > 0;
            break;
        case Moment::ScriptedHelpBox:
            busyAtClose = scriptedBoxShown;
            break;
        }
        closedAt = elapsed.elapsed();
        if (viaButton) {
            Find<QAbstractButton>(form, "bEnde")->click();
        } else {
            form.close();
        }
    });
    QTimer::singleShot(kGiveUpAfterMs, &scope, [&] {
        gaveUp = true;
        services.clock->Terminate();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            widget->close();
        }
        QCoreApplication::exit(1);
    });
    QApplication::exec();
    const qint64 loopReturnedAt = elapsed.elapsed();

    QVERIFY2(busyAtClose, "the action had not reached the moment to close in");
    QVERIFY2(handlerReturnedAt >= closedAt, "the action ended before the window closed");
    qInfo("closed at %lld ms: click handler returned after %lld ms, event loop after %lld ms",
          closedAt, handlerReturnedAt - closedAt, loopReturnedAt - closedAt);
    QVERIFY2(!gaveUp, "the program did not end after the window closed");
    QVERIFY(!form.isVisible());
    QVERIFY(!MessageBoxShown());
    QVERIFY(handlerReturnedAt - closedAt < kEndWithinMs);
    QVERIFY(loopReturnedAt - closedAt < kEndWithinMs);
}

QTEST_MAIN(TestCloseAnytime)
#include "test_close_anytime.moc"
