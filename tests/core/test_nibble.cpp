/*
 * Checks the conversions between integers and binary digit strings, and the lookup from a word's
 * text to its opcode, with one table of rows per function.
 */
#include "core/mnemonic_table.h"
#include "core/nibble.h"

#include <QtTest>

class TestNibble : public QObject {
    Q_OBJECT
private slots:
    void intToBin4_data();
    void intToBin4();
    void binToInt_data();
    void binToInt();
    void opcodeOf_data();
    void opcodeOf();
};

// Four digits are a minimum width, not a limit: 5 is padded to "0101", while 16 grows to "10000".
void TestNibble::intToBin4_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("bits");
    QTest::newRow("zero") << 0 << "0000";
    QTest::newRow("five") << 5 << "0101";
    QTest::newRow("fifteen") << 15 << "1111";
    QTest::newRow("sixteen grows") << 16 << "10000";
    QTest::newRow("255 eight ones") << 255 << "11111111";
    QTest::newRow("negative gives magnitude") << -3 << "0011";
    // The magnitude, 2 to the power 31, does not fit in an int, so negating the value as an int
    // would overflow.
    QTest::newRow("int min") << int(INT32_MIN) << "10000000000000000000000000000000";
}

void TestNibble::intToBin4() {
    QFETCH(int, value);
    QFETCH(QString, bits);
    QCOMPARE(QString::fromStdString(core::IntToBin4(value)), bits);
}

void TestNibble::binToInt_data() {
    QTest::addColumn<QString>("bits");
    QTest::addColumn<int>("value");
    QTest::newRow("0101") << "0101" << 5;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("10000") << "10000" << 16;
    // The letter keeps its place as a 0, so this reads as 1001, which is 9.
    QTest::newRow("letter counts as 0") << "1a01" << 9;
    QTest::newRow("four blanks") << "    " << 0;
    QTest::newRow("32nd place wraps") << "1" + QString(31, '0') << int(INT32_MIN);
    // Only the lowest 32 places count, so the leading 1 drops out and the result equals the row
    // above.
    QTest::newRow("33rd place adds nothing") << "11" + QString(31, '0') << int(INT32_MIN);
    QTest::newRow("all ones 32") << QString(32, '1') << -1;
    QTest::newRow("long tail") << QString(40, '0') + "0111" << 7;
}

void TestNibble::binToInt() {
    QFETCH(QString, bits);
    QFETCH(int, value);
    QCOMPARE(core::BinToInt(bits.toStdString()), value);
}

void TestNibble::opcodeOf_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("opcode");
    QTest::newRow("HLT") << "0000" << 0;
    QTest::newRow("LD A,n") << "0101" << 5;
    QTest::newRow("RLC") << "1111" << 15;
    QTest::newRow("blank inside") << "01 1" << -1;
    QTest::newRow("too long") << "00000" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestNibble::opcodeOf() {
    QFETCH(QString, word);
    QFETCH(int, opcode);
    // An empty optional becomes -1, which no valid opcode uses, so a missing opcode cannot pass
    // for opcode 0.
    QCOMPARE(core::OpcodeOf(word.toStdString()).value_or(-1), opcode);
}

QTEST_GUILESS_MAIN(TestNibble)
#include "test_nibble.moc"
