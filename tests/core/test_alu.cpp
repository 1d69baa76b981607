#include "core/alu.h"

#include <QtTest>

#include <limits>

Q_DECLARE_METATYPE(core::AluOperation)

class TestAlu : public QObject {
    Q_OBJECT

private slots:
    void runAlu_data();
    void runAlu();
};

void TestAlu::runAlu_data() {
    QTest::addColumn<core::AluOperation>("operation");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<int>("withoutCarry");
    QTest::addColumn<int>("magnitude");
    QTest::addColumn<int>("output");

    using Op = core::AluOperation;
    constexpr int most = std::numeric_limits<int32_t>::max();
    constexpr int least = std::numeric_limits<int32_t>::min();
    // operation, a, b, result, zero, carry, negative, without carry, magnitude, output
    QTest::newRow("add in four bits")
        << Op::Add << 3 << 4 << 7 << false << false << false << 7 << 7 << 7;
    QTest::newRow("add to fifteen")
        << Op::Add << 8 << 7 << 15 << false << false << false << 15 << 15 << 15;
    QTest::newRow("add with carry")
        << Op::Add << 9 << 8 << 17 << false << true << false << 1 << 17 << 1;
    QTest::newRow("add to sixteen")
        << Op::Add << 15 << 1 << 16 << false << true << false << 0 << 16 << 0;
    QTest::newRow("add zeros") << Op::Add << 0 << 0 << 0 << true << false << false << 0 << 0 << 0;
    QTest::newRow("add wraps at 32 bits")
        << Op::Add << most << 1 << least << false << false << true << least << least << least;
    QTest::newRow("subtract to zero")
        << Op::Sub << 5 << 5 << 0 << true << false << false << 0 << 0 << 0;
    QTest::newRow("subtract below zero")
        << Op::Sub << 3 << 5 << -2 << false << false << true << -2 << 2 << 2;
    QTest::newRow("subtract a long word")
        << Op::Sub << 40 << 2 << 38 << false << true << false << 22 << 38 << 22;
    QTest::newRow("subtract wraps at 32 bits") << Op::Sub << least << 1 << most << false << true
                                               << false << most - 16 << most << most - 16;
    QTest::newRow("and") << Op::And << 12 << 10 << 8 << false << false << false << 8 << 8 << 8;
    QTest::newRow("and to zero") << Op::And << 5 << 10 << 0 << true << false << false << 0 << 0
                                 << 0;
    QTest::newRow("and of long words")
        << Op::And << 0x3F << 0x31 << 0x31 << false << true << false << 0x21 << 0x31 << 0x21;
}

void TestAlu::runAlu() {
    QFETCH(core::AluOperation, operation);
    QFETCH(int, a);
    QFETCH(int, b);
    const core::AluOutcome outcome = core::RunAlu(operation, a, b);
    QTEST(int{outcome.result}, "result");
    QTEST(outcome.Zero(), "zero");
    QTEST(outcome.Carry(), "carry");
    QTEST(outcome.Negative(), "negative");
    QTEST(int{outcome.WithoutCarry()}, "withoutCarry");
    QTEST(int{outcome.Magnitude()}, "magnitude");
    QTEST(int{outcome.Output()}, "output");
}

QTEST_GUILESS_MAIN(TestAlu)
#include "test_alu.moc"
