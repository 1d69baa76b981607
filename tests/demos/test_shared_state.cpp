#include "core/machine_state.h"
#include "demos/adder_page.h"
#include "demos/bus_page.h"
#include "demos/demo_state.h"
#include "page_test_support.h"
#include "ui/fonts.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace demos_test;

namespace {

/// The two adder pages on one machine state, as the window holds them.
struct Fixture {
    core::MachineState state;
    demos::DemoState demo;
    std::unique_ptr<QWidget> ts3 = NamedPage("ts3");
    std::unique_ptr<QWidget> ts4 = NamedPage("ts4");
    demos::AdderPage adder{ts3.get(), state, demo};
    demos::BusPage bus{ts4.get(), state, demo};

    void Run(QWidget* page, const QString& script) {
        for (const QString& name : script.split(' ', Qt::SkipEmptyParts)) {
            Click(page, name);
        }
    }

    QString AdderLamps() const {
        QString bits;
        for (const char* lamp : {"rbAusgabe8", "rbAusgabe4", "rbAusgabe2", "rbAusgabe1"}) {
            bits += IsOn(ts3.get(), lamp) ? '1' : '0';
        }
        return bits;
    }
};

} // namespace

class SharedStateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void regALoadedOnTheBusPageIsWhatAddFinds() {
        Fixture f;
        f.Run(f.ts3.get(), "cbB2"); // operand 2 = 2 on the adder page
        f.Run(f.ts4.get(), "cbZ1 cbZ4 tbCEKB btRegA");
        QCOMPARE(f.state.RegA, 5);
        f.adder.ts3Show();
        QTest::mouseClick(Find<QPushButton>(f.ts3.get(), "btAdd"), Qt::LeftButton);
        QCOMPARE(f.demo.AdderSum, 7);
        QCOMPARE(f.AdderLamps(), QString("0111"));
    }

    void operandsSetOnTheAdderPageAreWhatTheBusPageAdds() {
        Fixture f;
        f.Run(f.ts3.get(), "cbA8 cbB1 cbB2");
        f.bus.ts4Show();
        f.Run(f.ts4.get(), "btAdd1 tbCEAusg");
        QCOMPARE(f.state.AluResult, 11);
        QCOMPARE(f.state.DataBus, 11);
        QCOMPARE(Find<QLabel>(f.ts4.get(), "pAusgabe")->text(), QString("11"));
        // The register labels show only what the bus page itself loaded.
        QCOMPARE(Find<QLabel>(f.ts4.get(), "lRegA")->text(), QString());
    }

    void resetOnTheBusPageClearsWhatTheAdderPageUses() {
        Fixture f;
        f.Run(f.ts3.get(), "cbA4 cbB4");
        f.Run(f.ts4.get(), "bReset");
        QTest::mouseClick(Find<QPushButton>(f.ts3.get(), "btAdd"), Qt::LeftButton);
        QCOMPARE(f.demo.AdderSum, 0);
        QCOMPARE(f.AdderLamps(), QString("0000"));
    }
};

QTEST_MAIN(SharedStateTest)
#include "test_shared_state.moc"
