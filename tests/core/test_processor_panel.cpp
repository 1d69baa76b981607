/*
 * Checks what ProcessorPanel sends to its display when buses, flags, registers and the clock line
 * change. A recording display stores each change as a line of text, and the tests compare either
 * that log, which fixes the order of the calls, or the last colour of a line. A virtual clock
 * stands in for real time, so the held pulse can be checked to the exact tick.
 */
#include "core/nibble.h"
#include "core/processor_panel.h"
#include "recording_display.h"
#include "support/virtual_clock.h"

#include <QtTest>

using testing_support::RecordingDisplay;
using testing_support::VirtualClock;

class TestProcessorPanel : public QObject {
    Q_OBJECT
private slots:
    void addressBus_data();
    void addressBus();
    void dataBus_data();
    void dataBus();
    void clockPulseHoldsAndRestores();
    void flagRegister_data();
    void flagRegister();
    void aluLinesAndRegisters();
    void idleColoursInOrder();
};

void TestProcessorPanel::addressBus_data() {
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("lit"); // address lines 0..7, '1' = red
    QTest::addColumn<QString>("trunk");
    QTest::newRow("address 5") << "0101"
                               << "10100000"
                               << "red";
    QTest::newRow("address 0") << "0000"
                               << "00000000"
                               << "red";
    // No address line is red here, just as for address 0, but the trunk turns navy. The trunk is
    // what tells an idle bus from a bus carrying address 0.
    QTest::newRow("idle pattern") << "LLLLLLLL"
                                  << "00000000"
                                  << "navy";
    // 300 is 100101100, nine digits. The low eight are 00101100, which reversed give the expected
    // 00110100.
    QTest::newRow("300 shows its low eight bits")
        << QString::fromStdString(core::IntToBin4(300)) << "00110100"
        << "red";
    QTest::newRow("eight ones") << "11111111"
                                << "11111111"
                                << "red";
}

void TestProcessorPanel::addressBus() {
    QFETCH(QString, bits);
    QFETCH(QString, lit);
    QFETCH(QString, trunk);
    VirtualClock clock;
    RecordingDisplay display;
    core::ProcessorPanel panel(display, clock);
    panel.ShowAddressBus(bits.toStdString());
    for (int line = 0; line < 8; ++line) {
        QCOMPARE(display.Colour(QString("LAdr%1").arg(line)), lit[line] == '1' ? "red" : "navy");
    }
    QCOMPARE(display.Colour("LAdr9"), trunk);
    QCOMPARE(display.Colour("LAdr10"), trunk);
    QCOMPARE(display.Colour("LAdr8"), QString()); // the bar is never recoloured
    // The trunk has to be coloured before the single address lines.
    QCOMPARE(display.log.first(), "LAdr9 " + trunk);
}

// The bits and the value are handed over separately: the lines follow the last four characters,
// while the text shows the value as given.
void TestProcessorPanel::dataBus_data() {
    QTest::addColumn<QString>("bits");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("lit"); // weights 1, 2, 4, 8
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << "0000" << 0 << "0000"
                          << "0";
    QTest::newRow("five") << "0101" << 5 << "1010"
                          << "5";
    // The last four digits of 10101 are 0101, which light weights 1 and 4, yet the text still
    // shows 21.
    QTest::newRow("long word shows its full value") << "10101" << 21 << "1010"
                                                    << "21";
    QTest::newRow("short word counts missing bits as 0") << "1" << 1 << "1000"
                                                         << "1";
    // Counted from the right, the blank and the letter are 0 and the two ones stand at weights 2
    // and 8. The text stays "0" because that is the value passed in; it is not worked out from the
    // bits.
    QTest::newRow("letters count as 0") << "1a1 " << 0 << "0101"
                                        << "0";
}

void TestProcessorPanel::dataBus() {
    QFETCH(QString, bits);
    QFETCH(int, value);
    QFETCH(QString, lit);
    QFETCH(QString, shown);
    VirtualClock clock;
    RecordingDisplay display;
    core::ProcessorPanel panel(display, clock);
    panel.ShowDataBus(bits.toStdString(), value);
    QStringList expected;
    for (int bit = 0; bit < 4; ++bit) {
        const bool on = lit[bit] == '1';
        // Shifting 1 by the bit index yields the weights 1, 2, 4 and 8 that end the names. For
        // each weight the bus line comes before its button, and the text follows after all four.
        expected << QString("Bus%1 %2").arg(1 << bit).arg(on ? "red" : "black")
                 << QString("rbBusAusg4%1 %2").arg(1 << bit).arg(on ? "on" : "off");
    }
    expected << "pAusgabe1 '" + shown + "'";
    QCOMPARE(display.log, expected);
}

// The display is given the clock here, so its entries carry the time at which they were made. The
// pulse is red and thick from 0 to 7, then the height is restored before the colour.
void TestProcessorPanel::clockPulseHoldsAndRestores() {
    VirtualClock clock;
    RecordingDisplay display(&clock);
    core::ProcessorPanel panel(display, clock);
    // Falls due inside the pulse and must run while ClockPulse is still holding, so the hold may
    // not block other scheduled work. It writes to the log directly and so has no time in front.
    clock.ScheduleAt(3, [&] { display.log << "midpulse"; });
    panel.ClockPulse(7);
    QCOMPARE(display.log, QStringList({"@0 LTakt red", "@0 LTakt.height 2", "midpulse",
                                       "@7 LTakt.height 1", "@7 LTakt teal"}));
    QCOMPARE(clock.TotalHeld(), uint64_t{7});
}

void TestProcessorPanel::flagRegister_data() {
    QTest::addColumn<bool>("ue");
    QTest::addColumn<bool>("z");
    QTest::addColumn<bool>("v");
    QTest::newRow("carry only") << true << false << false;
    QTest::newRow("zero and sign") << false << true << true;
    QTest::newRow("none") << false << false << false;
}

// All three flags are written on each call, including those that are off, so a flag set earlier
// cannot linger. The carry also has a text, which is emptied when the flag is off.
void TestProcessorPanel::flagRegister() {
    QFETCH(bool, ue);
    QFETCH(bool, z);
    QFETCH(bool, v);
    VirtualClock clock;
    RecordingDisplay display;
    core::ProcessorPanel panel(display, clock);
    panel.ShowFlagRegister(ue, z, v);
    auto colour = [](bool on) { return QString(on ? "red" : "black"); };
    auto state = [](bool on) { return QString(on ? "on" : "off"); };
    QCOMPARE(display.log, QStringList({
                              "LErgUe1 " + colour(ue),
                              "rbFlagUe " + state(ue),
                              QString("pAusgUeber '%1'").arg(ue ? "16" : ""),
                              "LErgZero1 " + colour(z),
                              "rbFlagZero " + state(z),
                              "LErgVZ1 " + colour(v),
                              "rbFlagVZ " + state(v),
                          }));
}

// The four calls share one log, so the comparison also shows that none of them touches the lines
// of another.
void TestProcessorPanel::aluLinesAndRegisters() {
    VirtualClock clock;
    RecordingDisplay display;
    core::ProcessorPanel panel(display, clock);
    panel.ShowAluOutput("0010");
    // The second argument drives the LErgUe line, whereas ShowFlagRegister takes ue first;
    // swapping the two orders would still compile, as all the arguments are bool.
    panel.ShowAluFlags(true, false, true);
    panel.ShowRegisterA("1001", 9);
    // A five-digit word: the last four digits, 0100, light just the line of weight 4, while the
    // text shows the full 20.
    panel.ShowRegisterB("10100", 20);
    QCOMPARE(display.log,
             QStringList({"LErg1 black", "LErg2 red", "LErg4 black", "LErg8 black", "LErgZero red",
                          "LErgUe black", "LErgVZ red", "LRA1 red", "LRA2 black", "LRA4 black",
                          "LRA8 red", "lRegisterA '9'", "LRB1 black", "LRB2 black", "LRB4 red",
                          "LRB8 black", "lRegisterB '20'"}));
}

// The whole log is compared, so adding, dropping or reordering a line in ShowIdleColours means
// changing this list as well.
void TestProcessorPanel::idleColoursInOrder() {
    VirtualClock clock;
    RecordingDisplay display;
    core::ProcessorPanel panel(display, clock);
    panel.ShowIdleColours();
    QStringList expected;
    for (const char* line : {"LStB1", "LStB2", "LSpRW", "LSpCE", "LStRegA", "LStRegB", "LStAdd",
                             "LStSub", "LStRegA1", "LStFlag"}) {
        expected << QString(line) + " maroon";
    }
    for (int line = 0; line <= 10; ++line) {
        expected << QString("LAdr%1 navy").arg(line);
    }
    expected << "LTakt teal"
             << "LReset teal"
             << "LWeiter teal"
             << "shMStW moneygreen"
             << "shBefZaehler skyblue"
             << "shBefDek cream"
             << "shBefReg cream"
             << "lbSpeicher cream";
    QCOMPARE(display.log, expected);
}

QTEST_GUILESS_MAIN(TestProcessorPanel)
#include "test_processor_panel.moc"
