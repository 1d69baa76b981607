// The calculator machine program on the finished window: loaded with "Lade Prg." through
// a scripted dialog, "3 St." and "Taktgenerator II" selected, "Takt" clicked, and the
// keypad clicked on the virtual clock each time the program has taken the previous key
// (memory word 15 back to "1111"). After every key the display must show what a
// three-digit pocket calculator shows.
#include "calculator/calculator_terminal.h"
#include "examples/calculator_cases.h"
#include "support/fake_services.h"
#include "ui/unitmrt.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTabWidget>
#include <QtTest>

#include <functional>

using testing_support::FakeServices;

namespace {

constexpr int kProcessorPage = 4;
constexpr int kKeyCell = 15;
const QString kNoKey = QStringLiteral("1111");
/// Virtual ms a key may wait to be taken before the run is given up.
constexpr uint64_t kKeyTimeout = 20000;

QString CalculatorProgram() {
    return QStringLiteral(MRT_EXAMPLES_DIR "/TR-Rechner.MPR");
}

/// How the display reads, bVZ then bZif5..bZif1, when it shows `value` in "3 St.".
QString Shown(int value) {
    return QString("+00%1").arg(value, 3, 10, QChar('0'));
}

struct Window {
    FakeServices fakes;
    TForm1 form{fakes.services()};

    template <typename T = QAbstractButton> T* find(const QString& name) {
        T* widget = form.findChild<T*>(name);
        if (widget == nullptr) {
            qFatal("no widget named %s", qPrintable(name));
        }
        return widget;
    }
    void click(const QString& name) { find(name)->click(); }
    /// Memory word `address` as the list lbSpeicher shows it.
    QString word(int address) {
        QListWidgetItem* item = find<QListWidget>("lbSpeicher")->item(address);
        return item != nullptr ? item->text() : QString("<none>");
    }
    /// The calculator display read from left to right.
    QString display() {
        QString text = find("bVZ")->text();
        for (int digit = 5; digit >= 1; --digit) {
            text += find(QString("bZif%1").arg(digit))->text();
        }
        return text;
    }
};

/// Clicks the keys one by one on the virtual clock: every virtual millisecond it looks at
/// the key cell, and once the program has taken the last key it notes the display and
/// clicks the next key, or "Stop" after the last one. A key not taken in time also ends
/// the run, so the test never hangs.
class KeyDriver {
public:
    KeyDriver(Window& window, QString keys) : m_window(window), m_keys(std::move(keys)) {}

    void StartAt(uint64_t at) {
        m_window.fakes.clock().ScheduleAt(at, [this] { Poll(); });
    }

    QStringList displays; ///< the display once each key was taken
    QString failure;      ///< why the run was given up early, empty when it was not

private:
    void Poll() {
        const uint64_t now = m_window.fakes.clock().Now();
        if (m_window.word(kKeyCell) == kNoKey) {
            if (m_clicked > displays.size()) {
                displays << m_window.display();
            }
            if (m_clicked == m_keys.size()) {
                m_window.click("bStopStWerk");
                return;
            }
            m_window.click(QString::fromLatin1(
                calculator::KeyObjectName(m_keys[m_clicked].toLatin1()).value()));
            ++m_clicked;
            m_clickedAt = now;
        } else if (m_clicked > 0 && now > m_clickedAt + kKeyTimeout) {
            failure = QString("key %1 ('%2') not taken within %3 ms")
                          .arg(m_clicked - 1)
                          .arg(m_keys[m_clicked - 1])
                          .arg(kKeyTimeout);
            m_window.click("bStopStWerk");
            return;
        }
        m_window.fakes.clock().ScheduleIn(1, [this] { Poll(); });
    }

    Window& m_window;
    QString m_keys;
    qsizetype m_clicked = 0;
    uint64_t m_clickedAt = 0;
};

/// Loads the calculator program into `window` and selects "3 St." and generator II.
void PrepareCalculator(Window& window) {
    window.find<QTabWidget>("PageControl")->setCurrentIndex(kProcessorPage);
    window.fakes.AnswerNextDialog(CalculatorProgram());
    window.click("bLadePrg");
    window.click("rbTR3");
    window.click("rbTaktG1");
}

} // namespace

class TestCalculatorWindow : public QObject {
    Q_OBJECT

private slots:
    void loadingSwitchesTheTerminalOn() {
        Window window;
        PrepareCalculator(window);
        QVERIFY(window.fakes.messages().isEmpty());
        QCOMPARE(window.form.memory().Size(), 256);
        QVERIFY(window.form.machine().CalculatorMode);
        QVERIFY(window.find<QWidget>("gbTREingabe")->isVisibleTo(&window.form));
        QVERIFY(window.find<QWidget>("gbTREingabe")->isEnabled());
        QVERIFY(window.find<QWidget>("gbAusgTR")->isVisibleTo(&window.form));
        QVERIFY(window.find("rbTR3")->isChecked());
        QVERIFY(window.find("rbTaktG1")->isChecked());
        QVERIFY(window.find("bTakt")->isEnabled());
        QCOMPARE(window.word(kKeyCell), kNoKey);
    }

    void displayAfterEachKey_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown"); // the number shown after each key
        for (const calculator_cases::KeyCase& row : calculator_cases::kDisplayCases) {
            QTest::newRow(row.name) << QString::fromUtf8(row.keys) << QString::fromUtf8(row.shown);
        }
    }
    void displayAfterEachKey() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        const QStringList values = shown.split(' ');
        QCOMPARE(values.size(), keys.size()); // the row itself is well formed
        QStringList expected;
        for (const QString& value : values) {
            expected << Shown(value.toInt());
        }

        Window window;
        PrepareCalculator(window);
        KeyDriver driver(window, keys);
        driver.StartAt(1000);
        window.click("bTakt");

        QCOMPARE(driver.failure, QString());
        QCOMPARE(driver.displays, expected);
        QCOMPARE(window.fakes.messages().size(), 0);
        // The program runs on until "Stop": it never halted on its own.
        QVERIFY(window.find("bTakt")->isEnabled());
        QVERIFY(window.form.machine().StopFlag);
        QCOMPARE(window.fakes.clock().Pending(), size_t{0});
    }
};

QTEST_MAIN(TestCalculatorWindow)
#include "test_calculator_window.moc"
