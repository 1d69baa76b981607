#include "bus_page_fixture.h"
#include "ui/fonts.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

using namespace demos_test;

class BusPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void startsIdle() {
        BusFixture f;
        QCOMPARE(f.BusNets(), QString("0000"));
        QCOMPARE(f.BusLamps(), QString("0000"));
        QCOMPARE(f.Text("pAusgabe"), QString("0"));
        QCOMPARE(f.Text("pUebertrag"), QString());
        QCOMPARE(f.Text("lRegA"), QString());
        QCOMPARE(f.demo.InputBits, std::string("0000"));
        QCOMPARE(f.demo.AluBits, std::string("0000"));
    }

    void script_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("bus");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("carryText");
        QTest::addColumn<bool>("carry");
        QTest::addColumn<int>("regA");
        QTest::addColumn<int>("regB");
        QTest::addColumn<int>("dataBus");
        QTest::addColumn<int>("aluResult");
        QTest::addColumn<QString>("labelA");
        QTest::addColumn<QString>("labelB");
        QTest::addColumn<QString>("enables");

        QTest::newRow("CE-KB before any number") << "tbCEKB"
                                                 << "0000"
                                                 << "0"
                                                 << "" << false << 0 << 0 << 0 << 0 << ""
                                                 << ""
                                                 << "KB";
        QTest::newRow("CE-Ausg before any operation") << "tbCEAusg"
                                                      << "0000"
                                                      << "0"
                                                      << "" << false << 0 << 0 << 0 << 0 << ""
                                                      << ""
                                                      << "Ausg";
        QTest::newRow("number 5 without CE-KB stays off the bus")
            << "cbZ1 cbZ4"
            << "0000"
            << "0"
            << "" << false << 0 << 0 << 0 << 0 << ""
            << ""
            << "";
        QTest::newRow("number 5 on the bus") << "cbZ1 cbZ4 tbCEKB"
                                             << "0101"
                                             << "5"
                                             << "" << false << 0 << 0 << 5 << 0 << ""
                                             << ""
                                             << "KB";
        QTest::newRow("number 5 into Reg A") << "cbZ1 cbZ4 tbCEKB btRegA"
                                             << "0101"
                                             << "5"
                                             << "" << false << 5 << 0 << 5 << 0 << "5"
                                             << ""
                                             << "KB";
        QTest::newRow("bus follows the number") << "tbCEKB cbZ2 cbZ8"
                                                << "1010"
                                                << "10"
                                                << "" << false << 0 << 0 << 10 << 0 << ""
                                                << ""
                                                << "KB";
        QTest::newRow("releasing CE-KB idles the bus") << "cbZ2 tbCEKB tbCEKB"
                                                       << "0000"
                                                       << "0"
                                                       << "" << false << 0 << 0 << 0 << 0 << ""
                                                       << ""
                                                       << "";
        QTest::newRow("R. A loads once") << "cbZ1 tbCEKB btRegA cbZ2"
                                         << "0011"
                                         << "3"
                                         << "" << false << 1 << 0 << 3 << 0 << "1"
                                         << ""
                                         << "KB";
        QTest::newRow("Clear takes the number off the bus") << "cbZ1 cbZ4 tbCEKB bClear"
                                                            << "0000"
                                                            << "0"
                                                            << "" << false << 0 << 0 << 0 << 0 << ""
                                                            << ""
                                                            << "KB";
        QTest::newRow("CE-Ausg releases CE-KB")
            << "cbZ1 cbZ2 tbCEKB btRegA btRegA cbZ2 btRegB btAdd1 tbCEAusg"
            << "0100"
            << "4"
            << "" << false << 3 << 1 << 4 << 4 << "3"
            << "1"
            << "Ausg";
        QTest::newRow("CE-KB releases CE-Ausg") << "cbZ2 tbCEKB btRegA btAdd1 tbCEAusg cbZ8 tbCEKB"
                                                << "1010"
                                                << "10"
                                                << "" << false << 2 << 0 << 10 << 2 << "2"
                                                << ""
                                                << "KB";
        QTest::newRow("number changed under CE-Ausg keeps the result on the bus")
            << "cbZ2 tbCEKB btRegA btAdd1 tbCEAusg cbZ8"
            << "0010"
            << "2"
            << "" << false << 2 << 0 << 2 << 2 << "2"
            << ""
            << "Ausg";
        QTest::newRow("9 + 9 carries") << "cbZ1 cbZ8 tbCEKB btRegA btRegB btAdd1"
                                       << "1001"
                                       << "9"
                                       << "16" << true << 9 << 9 << 9 << 2 << "9"
                                       << "9"
                                       << "KB";
        QTest::newRow("9 + 9 onto the bus") << "cbZ1 cbZ8 tbCEKB btRegA btRegB btAdd1 tbCEAusg"
                                            << "0010"
                                            << "2"
                                            << "16" << true << 9 << 9 << 2 << 2 << "9"
                                            << "9"
                                            << "Ausg";
        QTest::newRow("3 - 7 shows 4 with sign")
            << "cbZ1 cbZ2 tbCEKB btRegA cbZ4 btRegB btSub1 tbCEAusg"
            << "0100"
            << "4"
            << "-" << true << 3 << 7 << 4 << 4 << "3"
            << "7"
            << "Ausg";
        QTest::newRow("7 - 3 = 4 without sign") << "cbZ1 cbZ2 cbZ4 tbCEKB btRegA cbZ4 btRegB btSub1"
                                                << "0011"
                                                << "3"
                                                << "" << false << 7 << 3 << 3 << 4 << "7"
                                                << "3"
                                                << "KB";
        QTest::newRow("accumulator takes the first result")
            << "cbZ1 tbCEKB btRegA btRegB btAdd1 cbAkku tbCEAusg"
            << "0010"
            << "2"
            << "" << false << 2 << 1 << 2 << 2 << "2"
            << "1"
            << "Ausg";
        QTest::newRow("accumulator, one more Add")
            << "cbZ1 tbCEKB btRegA btRegB btAdd1 cbAkku tbCEAusg btAdd1"
            << "0011"
            << "3"
            << "" << false << 3 << 1 << 3 << 3 << "3"
            << "1"
            << "Ausg";
        QTest::newRow("accumulator, three more Adds")
            << "cbZ1 tbCEKB btRegA btRegB btAdd1 cbAkku tbCEAusg btAdd1 btAdd1 btAdd1"
            << "0101"
            << "5"
            << "" << false << 5 << 1 << 5 << 5 << "5"
            << "1"
            << "Ausg";
        QTest::newRow("accumulator before any operation clears Reg A")
            << "cbZ1 cbZ4 tbCEKB btRegA cbAkku tbCEAusg"
            << "0000"
            << "0"
            << "" << false << 0 << 0 << 0 << 0 << "0"
            << ""
            << "Ausg";
        QTest::newRow("CE-KB keeps the carry") << "cbZ8 tbCEKB btRegA btRegB btAdd1 tbCEKB tbCEKB"
                                               << "1000"
                                               << "8"
                                               << "16" << true << 8 << 8 << 8 << 0 << "8"
                                               << "8"
                                               << "KB";
        QTest::newRow("number change clears the carry")
            << "cbZ8 tbCEKB btRegA btRegB btAdd1 tbCEKB tbCEKB cbZ1"
            << "1001"
            << "9"
            << "" << false << 8 << 8 << 9 << 0 << "8"
            << "8"
            << "KB";
        QTest::newRow("Reset with CE-KB down and a number") << "cbZ1 cbZ4 tbCEKB bReset"
                                                            << "0000"
                                                            << "0"
                                                            << "" << false << 0 << 0 << 0 << 0 << ""
                                                            << ""
                                                            << "";
        QTest::newRow("Reset from a busy state")
            << "cbZ1 cbZ8 tbCEKB btRegA btRegB btAdd1 cbAkku tbCEAusg btRegA bReset"
            << "0000"
            << "0"
            << "" << false << 0 << 0 << 0 << 0 << ""
            << ""
            << "";
    }

    void script() {
        QFETCH(QString, script);
        QFETCH(QString, bus);
        QFETCH(QString, shown);
        QFETCH(QString, carryText);
        QFETCH(bool, carry);
        QFETCH(int, regA);
        QFETCH(int, regB);
        QFETCH(int, dataBus);
        QFETCH(int, aluResult);
        QFETCH(QString, labelA);
        QFETCH(QString, labelB);
        QFETCH(QString, enables);
        BusFixture f;
        f.Run(script);

        QCOMPARE(f.BusNets(), bus);
        QCOMPARE(f.BusLamps(), bus);
        QCOMPARE(f.Text("pAusgabe"), shown);
        QCOMPARE(f.Text("pUebertrag"), carryText);
        QCOMPARE(IsOn(f.page.get(), "rbAusgabeUe1"), carry);
        QCOMPARE(Colour(f.page.get(), "LineSUe1"), carry ? kRed : kBlack);
        QCOMPARE(f.state.RegA, regA);
        QCOMPARE(f.state.RegB, regB);
        QCOMPARE(f.state.DataBus, dataBus);
        QCOMPARE(f.state.AluResult, aluResult);
        QCOMPARE(f.Text("lRegA"), labelA);
        QCOMPARE(f.Text("lRegB"), labelB);
        QCOMPARE(f.Enables(), enables);
        QCOMPARE(Colour(f.page.get(), "LineCEKB"), enables == "KB" ? kGreen : kBlack);
        QCOMPARE(Colour(f.page.get(), "LineCEAusg"), enables == "Ausg" ? kGreen : kBlack);
    }

    void loadingRegAColoursItsLines() {
        BusFixture f;
        f.Run("cbZ1 cbZ4 tbCEKB btRegA");
        QCOMPARE(f.Lines("LineRA"), QString("0101"));
        QCOMPARE(f.Lines("LineRB"), QString("0000"));
        for (const char* line : {"LineRegA1", "LineRegA2", "LineRegA3"}) {
            QCOMPARE(Colour(f.page.get(), line), kGreen);
        }
        f.Run("btRegA");
        for (const char* line : {"LineRegA1", "LineRegA2", "LineRegA3"}) {
            QCOMPARE(Colour(f.page.get(), line), kBlack);
        }
        // Releasing the toggle leaves the register as it was loaded.
        QCOMPARE(f.state.RegA, 5);
        QCOMPARE(f.Lines("LineRA"), QString("0101"));
    }

    void loadingRegBColoursItsLines() {
        BusFixture f;
        f.Run("cbZ2 cbZ8 tbCEKB btRegB");
        QCOMPARE(f.Lines("LineRB"), QString("1010"));
        QCOMPARE(Colour(f.page.get(), "LineRegB"), kGreen);
        QCOMPARE(f.Lines("LineRA"), QString("0000"));
    }

    void resultLinesAndOperationLines() {
        BusFixture f;
        f.Run("cbZ1 cbZ8 tbCEKB btRegA btRegB btAdd1");
        QCOMPARE(f.Lines("LineErg"), QString("0010"));
        QCOMPARE(Colour(f.page.get(), "LineAdd1"), kGreen);
        QCOMPARE(Colour(f.page.get(), "LineSub1"), kBlack);
        QCOMPARE(f.demo.AdderSum, 2);
        QCOMPARE(f.demo.AluBits, std::string("0010"));
        f.Run("btSub1");
        QCOMPARE(f.Lines("LineErg"), QString("0000"));
        QCOMPARE(Colour(f.page.get(), "LineAdd1"), kBlack);
        QCOMPARE(Colour(f.page.get(), "LineSub1"), kGreen);
        QCOMPARE(f.demo.AdderCarry, false);
    }

    void accumulatorLoadsRegALinesWithoutItsControlLines() {
        BusFixture f;
        f.Run("cbZ1 cbZ2 tbCEKB btRegB cbAkku btAdd1 tbCEAusg");
        QCOMPARE(f.state.RegA, 3);
        QCOMPARE(f.Lines("LineRA"), QString("0011"));
        QCOMPARE(Colour(f.page.get(), "LineRegA1"), kBlack);
    }

    void resetLeavesEveryLineBlackAndEveryControlUp() {
        BusFixture f;
        f.Run("cbZ1 cbZ2 cbZ4 cbZ8 tbCEKB btRegA btRegB btAdd1 cbAkku tbCEAusg btSub1 bReset");
        for (const Shape* shape : f.page->findChildren<Shape*>()) {
            QVERIFY2(shape->penColor() == colours::clBlack, qPrintable(shape->objectName()));
        }
        for (const QAbstractButton* button : f.page->findChildren<QAbstractButton*>()) {
            QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
        }
        QCOMPARE(f.demo.InputNumber, 0);
        QCOMPARE(f.demo.InputBits, std::string("0000"));
        QCOMPARE(f.demo.AluBits, std::string("0000"));
        QCOMPARE(f.demo.AdderSum, 0);
        QCOMPARE(f.demo.AdderDifference, 0);
        QCOMPARE(f.demo.AdderCarry, false);
    }

    void processorBoxesReachThisPage() {
        // The processor page's boxes and "Clear" are bound to these two handlers.
        BusFixture f;
        f.Run("cbZ4 tbCEKB");
        Find<QCheckBox>(f.page.get(), "cbZ1")->setChecked(true);
        f.controller.cbZChange();
        QCOMPARE(f.state.DataBus, 5);
        QCOMPARE(f.BusLamps(), QString("0101"));
        f.controller.bClearClick();
        QCOMPARE(IsOn(f.page.get(), "cbZ1"), false);
        QCOMPARE(IsOn(f.page.get(), "cbZ4"), false);
        QCOMPARE(f.state.DataBus, 0);
        QCOMPARE(f.BusLamps(), QString("0000"));
    }

    void resultOnTheBusFollowsAluResultWrittenElsewhere() {
        BusFixture f;
        f.state.AluResult = 6; // as the processor leaves it
        f.Run("tbCEAusg");
        QCOMPARE(f.BusLamps(), QString("0110"));
        QCOMPARE(f.Text("pAusgabe"), QString("6"));
        QCOMPARE(f.state.DataBus, 6);
    }

    void userClickOnABusLampChangesNothing() {
        BusFixture f;
        f.page->show();
        auto* lamp = Find<QRadioButton>(f.page.get(), "rbBusAusg2");
        const QPoint point = lamp->mapTo(f.page.get(), QPoint(8, lamp->height() / 2));
        QTest::mouseClick(f.page->windowHandle(), Qt::LeftButton, {}, point);
        QCOMPARE(lamp->isChecked(), false);
        QCOMPARE(f.BusNets(), QString("0000"));
    }
};

QTEST_MAIN(BusPageTest)
#include "test_bus_page.moc"
