#include "core/machine_state.h"
#include "demos/adder_page.h"
#include "demos/demo_state.h"
#include "page_test_support.h"
#include "ui/fonts.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace demos_test;

namespace {

struct Fixture {
    std::unique_ptr<QWidget> page = NamedPage("ts3");
    core::MachineState state;
    demos::DemoState demo;
    demos::AdderPage controller{page.get(), state, demo};

    /// Ticks the boxes of one operand ("cbA" or "cbB") for `value`, as a user would.
    void SetOperand(const QString& prefix, int value) {
        for (int weight : {1, 2, 4, 8}) {
            if (((value & weight) != 0) != IsOn(page.get(), prefix + QString::number(weight))) {
                Click(page.get(), prefix + QString::number(weight));
            }
        }
    }

    void Press(const QString& button) {
        QTest::mouseClick(Find<QPushButton>(page.get(), button), Qt::LeftButton);
    }

    /// The four sum lamps as bits, weight 8 first ("1110").
    QString Lamps() const {
        QString bits;
        for (const char* lamp : {"rbAusgabe8", "rbAusgabe4", "rbAusgabe2", "rbAusgabe1"}) {
            bits += IsOn(page.get(), lamp) ? '1' : '0';
        }
        return bits;
    }

    /// The four sum lines as bits, weight 8 first; 'x' for a colour other than red/black.
    QString SumLines() const {
        QString bits;
        for (const char* line : {"LineS8", "LineS4", "LineS2", "LineS1"}) {
            const QString colour = Colour(page.get(), line);
            bits += colour == kRed ? '1' : colour == kBlack ? '0' : 'x';
        }
        return bits;
    }

    QString OperandLines(const QString& prefix) const {
        QString bits;
        for (const char* weight : {"8", "4", "2", "1"}) {
            bits += Colour(page.get(), prefix + weight) == kRed ? '1' : '0';
        }
        return bits;
    }
};

} // namespace

class AdderPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void operation_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("lamps");
        QTest::addColumn<bool>("carry");
        QTest::addColumn<int>("result");

        QTest::newRow("15 + 15 carries, 14") << 15 << 15 << "btAdd"
                                             << "1110" << true << 14;
        QTest::newRow("8 + 8 carries, 0") << 8 << 8 << "btAdd"
                                          << "0000" << true << 0;
        QTest::newRow("7 + 8 = 15") << 7 << 8 << "btAdd"
                                    << "1111" << false << 15;
        QTest::newRow("0 + 0 = 0") << 0 << 0 << "btAdd"
                                   << "0000" << false << 0;
        QTest::newRow("9 + 7 carries, 0") << 9 << 7 << "btAdd"
                                          << "0000" << true << 0;
        QTest::newRow("3 - 5 shows 2 with sign") << 3 << 5 << "btSub"
                                                 << "0010" << true << 2;
        QTest::newRow("5 - 5 = 0") << 5 << 5 << "btSub"
                                   << "0000" << false << 0;
        QTest::newRow("0 - 15 shows 15 with sign") << 0 << 15 << "btSub"
                                                   << "1111" << true << 15;
        QTest::newRow("12 - 3 = 9") << 12 << 3 << "btSub"
                                    << "1001" << false << 9;
    }

    void operation() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, button);
        QFETCH(QString, lamps);
        QFETCH(bool, carry);
        QFETCH(int, result);
        Fixture f;
        f.SetOperand("cbA", a);
        f.SetOperand("cbB", b);
        f.Press(button);

        QCOMPARE(f.state.RegA, a);
        QCOMPARE(f.state.RegB, b);
        QCOMPARE(f.Lamps(), lamps);
        QCOMPARE(f.SumLines(), lamps);
        QCOMPARE(IsOn(f.page.get(), "rbAusgabeUe"), carry);
        QCOMPARE(Colour(f.page.get(), "LineSUe"), carry ? kRed : kBlack);
        QCOMPARE(f.demo.AdderCarry, carry);
        const bool add = button == "btAdd";
        QCOMPARE(add ? f.demo.AdderSum : f.demo.AdderDifference, result);
        QCOMPARE(Colour(f.page.get(), "LineAdd"), add ? kGreen : kBlack);
        QCOMPARE(Colour(f.page.get(), "LineSub"), add ? kBlack : kGreen);
        // Operand lines keep showing the operands.
        QCOMPARE(f.OperandLines("LineA"), QString::number(a, 2).rightJustified(4, '0'));
        QCOMPARE(f.OperandLines("LineB"), QString::number(b, 2).rightJustified(4, '0'));
    }

    void addAfterSubSwitchesTheOperation() {
        Fixture f;
        f.SetOperand("cbA", 3);
        f.SetOperand("cbB", 5);
        f.Press("btSub");
        QCOMPARE(IsOn(f.page.get(), "rbAusgabeUe"), true);
        f.Press("btAdd");
        QCOMPARE(Colour(f.page.get(), "LineAdd"), kGreen);
        QCOMPARE(Colour(f.page.get(), "LineSub"), kBlack);
        QCOMPARE(IsOn(f.page.get(), "rbAusgabeUe"), false);
        QCOMPARE(Colour(f.page.get(), "LineSUe"), kBlack);
        QCOMPARE(f.Lamps(), QString("1000"));
    }

    void keyboardPressColoursTheOperationLine() {
        Fixture f;
        f.SetOperand("cbA", 1);
        auto* sub = Find<QPushButton>(f.page.get(), "btSub");
        f.page->show();
        sub->setFocus();
        QTest::keyClick(sub, Qt::Key_Space);
        QCOMPARE(Colour(f.page.get(), "LineSub"), kGreen);
        QCOMPARE(f.Lamps(), QString("0001"));
    }

    void operandChangeLeavesStaleLamps_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("regA");
        QTest::addColumn<int>("regB");
        QTest::newRow("tick an operand-1 bit") << "cbA4" << 15 << 8;
        QTest::newRow("untick an operand-1 bit") << "cbA1" << 10 << 8;
        QTest::newRow("untick an operand-2 bit") << "cbB8" << 11 << 0;
    }

    void operandChangeLeavesStaleLamps() {
        QFETCH(QString, box);
        QFETCH(int, regA);
        QFETCH(int, regB);
        Fixture f;
        f.SetOperand("cbA", 11);
        f.SetOperand("cbB", 8);
        f.Press("btAdd"); // 19: carry, 3
        QCOMPARE(f.Lamps(), QString("0011"));
        Click(f.page.get(), box);

        QCOMPARE(f.state.RegA, regA);
        QCOMPARE(f.state.RegB, regB);
        QCOMPARE(f.OperandLines("LineA"), QString::number(regA, 2).rightJustified(4, '0'));
        QCOMPARE(f.OperandLines("LineB"), QString::number(regB, 2).rightJustified(4, '0'));
        QCOMPARE(f.SumLines(), QString("0000"));
        QCOMPARE(Colour(f.page.get(), "LineSUe"), kBlack);
        QCOMPARE(Colour(f.page.get(), "LineAdd"), kBlack);
        QCOMPARE(Colour(f.page.get(), "LineSub"), kBlack);
        // The lamps still show the previous result until the next Add or Sub.
        QCOMPARE(f.Lamps(), QString("0011"));
        QCOMPARE(IsOn(f.page.get(), "rbAusgabeUe"), true);
    }

    void neuFromAnyState_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("button");
        QTest::newRow("fresh page") << 0 << 0 << "";
        QTest::newRow("operands only") << 15 << 15 << "";
        QTest::newRow("after Add with carry") << 15 << 15 << "btAdd";
        QTest::newRow("after Sub with sign") << 2 << 9 << "btSub";
        QTest::newRow("after Add, operand 2 only") << 0 << 6 << "btAdd";
    }

    void neuFromAnyState() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, button);
        Fixture f;
        f.SetOperand("cbA", a);
        f.SetOperand("cbB", b);
        if (!button.isEmpty()) {
            f.Press(button);
        }
        f.Press("btNeu");

        QCOMPARE(f.state.RegA, 0);
        QCOMPARE(f.state.RegB, 0);
        for (const char* box : {"cbA1", "cbA2", "cbA4", "cbA8", "cbB1", "cbB2", "cbB4", "cbB8"}) {
            QVERIFY2(!IsOn(f.page.get(), box), box);
        }
        QCOMPARE(f.OperandLines("LineA"), QString("0000"));
        QCOMPARE(f.OperandLines("LineB"), QString("0000"));
        QCOMPARE(f.SumLines(), QString("0000"));
        QCOMPARE(f.Lamps(), QString("0000"));
        QCOMPARE(IsOn(f.page.get(), "rbAusgabeUe"), false);
        QCOMPARE(Colour(f.page.get(), "LineSUe"), kBlack);
        QCOMPARE(Colour(f.page.get(), "LineAdd"), kBlack);
        QCOMPARE(Colour(f.page.get(), "LineSub"), kBlack);
    }

    void addUsesTheRegistersAsOtherPagesLeftThem() {
        Fixture f;
        f.SetOperand("cbA", 1);
        f.state.RegA = 9; // written by another page
        f.state.RegB = 4;
        f.controller.ts3Show();
        f.Press("btAdd");
        QCOMPARE(f.demo.AdderSum, 13);
        QCOMPARE(f.Lamps(), QString("1101"));
        // The boxes still show what the user ticked.
        QCOMPARE(f.OperandLines("LineA"), QString("0001"));
    }

    void userClickOnALampChangesNothing() {
        Fixture f;
        f.page->show();
        auto* lamp = Find<QRadioButton>(f.page.get(), "rbAusgabe4");
        const QPoint centre = lamp->mapTo(f.page.get(), QPoint(8, lamp->height() / 2));
        QTest::mouseClick(f.page->windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(lamp->isChecked(), false);
        // Lamps never switch each other off.
        f.SetOperand("cbA", 15);
        f.SetOperand("cbB", 15);
        f.Press("btAdd");
        QCOMPARE(f.Lamps(), QString("1110"));
        QCOMPARE(IsOn(f.page.get(), "rbAusgabeUe"), true);
    }
};

QTEST_MAIN(AdderPageTest)
#include "test_adder_page.moc"
