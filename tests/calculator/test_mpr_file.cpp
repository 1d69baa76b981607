#include "calculator/mpr_file.h"
#include "core/memory.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

std::string Bytes(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QByteArray ToBytes(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QList<QByteArray> ToList(const std::vector<std::string>& words) {
    QList<QByteArray> list;
    for (const auto& word : words) {
        list << ToBytes(word);
    }
    return list;
}

std::vector<std::string> ToWords(const QList<QByteArray>& list) {
    std::vector<std::string> words;
    for (const auto& word : list) {
        words.push_back(Bytes(word));
    }
    return words;
}

// The 62 bytes "Speichere Prg." writes for the memory the window starts with.
QByteArray StartupFile() {
    return "0101\r\n0100\r\n1000\r\n0101\r\n0101\r\n0011\r\n1000\r\n0011\r\n0010\r\n0000\r\n\r\n";
}

// Every byte value except the two line-end bytes, in one line.
QByteArray AllPlainBytes() {
    QByteArray bytes;
    for (int value = 0; value < 256; ++value) {
        if (value != '\r' && value != '\n') {
            bytes.append(static_cast<char>(value));
        }
    }
    return bytes;
}

const QByteArray kBom("\xEF\xBB\xBF");

} // namespace

class TestMprFile : public QObject {
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void format_data();
    void format();
    void roundTrip_data();
    void roundTrip();
    void emptyMemoryGivesEmptyFile();
    void largeFileLoadsEveryLine();
    void calculatorPath_data();
    void calculatorPath();
};

void TestMprFile::split_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("words");
    using L = QList<QByteArray>;
    QTest::newRow("empty file") << QByteArray() << L{};
    QTest::newRow("CR LF") << QByteArray("0101\r\n0100\r\n") << L{"0101", "0100"};
    QTest::newRow("lone LF") << QByteArray("0101\n0100\n") << L{"0101", "0100"};
    QTest::newRow("lone CR") << QByteArray("0101\r0100\r") << L{"0101", "0100"};
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd") << L{"a", "b", "c", "d"};
    QTest::newRow("last line without end") << QByteArray("0101\r\n0100") << L{"0101", "0100"};
    QTest::newRow("one word without end") << QByteArray("0101") << L{"0101"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << L{""};
    QTest::newRow("only a lone CR") << QByteArray("\r") << L{""};
    QTest::newRow("two CR LF give empty word") << QByteArray("0101\r\n\r\n") << L{"0101", ""};
    QTest::newRow("two LF give empty word") << QByteArray("0101\n\n") << L{"0101", ""};
    QTest::newRow("empty word inside") << QByteArray("1\r\n\r\n2\r\n") << L{"1", "", "2"};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << L{"a", "", "b"};
    QTest::newRow("LF CR at the end") << QByteArray("a\n\r") << L{"a", ""};
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
    QTest::newRow("blanks are kept") << QByteArray(" 01 \r\n\t\r\n") << L{" 01 ", "\t"};
    QTest::newRow("any text is a word") << QByteArray("LD A,5\r\n") << L{"LD A,5"};
    QTest::newRow("NUL and high bytes")
        << QByteArray("\xE4\0\xFF\r\n\x80", 6) << L{QByteArray("\xE4\0\xFF", 3), "\x80"};
    QTest::newRow("byte-order mark dropped") << kBom + "0101\r\n" << L{"0101"};
    QTest::newRow("only a byte-order mark") << kBom << L{};
    QTest::newRow("mark then line end") << kBom + "\r\n" << L{""};
    QTest::newRow("second mark kept") << kBom + kBom + "1" << L{kBom + "1"};
    QTest::newRow("mark not at start kept") << "0101\r\n" + kBom << L{"0101", kBom};
    QTest::newRow("part of a mark kept") << QByteArray("\xEF\xBB"
                                                       "1")
                                         << L{"\xEF\xBB"
                                              "1"};
    QTest::newRow("start-up file") << StartupFile() << ToList(core::Memory::StartupWords());
}

void TestMprFile::split() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, words);
    QCOMPARE(ToList(calculator::SplitMachineProgram(Bytes(bytes))), words);
}

void TestMprFile::format_data() {
    QTest::addColumn<QList<QByteArray>>("words");
    QTest::addColumn<QByteArray>("bytes");
    using L = QList<QByteArray>;
    QTest::newRow("no words") << L{} << QByteArray();
    QTest::newRow("one empty word") << L{""} << QByteArray("\r\n");
    QTest::newRow("CR LF after the last word too") << L{"0101", "1"} << QByteArray("0101\r\n1\r\n");
    QTest::newRow("start-up memory") << ToList(core::Memory::StartupWords()) << StartupFile();
    QTest::newRow("high bytes as they are") << L{"\xE4\xFC"} << QByteArray("\xE4\xFC\r\n");
    QTest::newRow("no mark at the start") << L{kBom + "0101"} << QByteArray("0101\r\n");
    QTest::newRow("no marks at the start") << L{kBom + kBom} << QByteArray("\r\n");
    QTest::newRow("mark in a later word kept") << L{"", kBom} << "\r\n" + kBom + "\r\n";
}

void TestMprFile::format() {
    QFETCH(QList<QByteArray>, words);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ToBytes(calculator::FormatMachineProgram(ToWords(words))), bytes);
}

void TestMprFile::roundTrip_data() {
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<int>("wordCount");
    QTest::newRow("start-up file, 62 bytes") << StartupFile() << StartupFile() << 11;
    QTest::newRow("three lines LF")
        << QByteArray("1\n2\n3\n") << QByteArray("1\r\n2\r\n3\r\n") << 3;
    QTest::newRow("three lines, last without end")
        << QByteArray("1\r\n2\r\n3") << QByteArray("1\r\n2\r\n3\r\n") << 3;
    QTest::newRow("lone CR") << QByteArray("1\r2\r") << QByteArray("1\r\n2\r\n") << 2;
    QTest::newRow("empty last line CR LF")
        << QByteArray("0101\r\n\r\n") << QByteArray("0101\r\n\r\n") << 2;
    QTest::newRow("every byte value") << AllPlainBytes() + "\r\n" << AllPlainBytes() + "\r\n" << 1;
    QTest::newRow("UTF-8 umlauts") << QByteArray("Gr\xC3\xBC\xC3\x9F"
                                                 "e\r\n")
                                   << QByteArray("Gr\xC3\xBC\xC3\x9F"
                                                 "e\r\n")
                                   << 1;
    QTest::newRow("Latin-1 bytes")
        << QByteArray("\xE4\xF6\xFC\r\n") << QByteArray("\xE4\xF6\xFC\r\n") << 1;
    QTest::newRow("byte-order mark dropped") << kBom + "0101\r\n0000\r\n"
                                             << QByteArray("0101\r\n0000\r\n") << 2;
    QTest::newRow("LF CR") << QByteArray("a\n\rb\r\n") << QByteArray("a\r\n\r\nb\r\n") << 3;
    QTest::newRow("empty file") << QByteArray() << QByteArray() << 0;
}

void TestMprFile::roundTrip() {
    QFETCH(QByteArray, loaded);
    QFETCH(QByteArray, saved);
    QFETCH(int, wordCount);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath("in.MPR");
    const QString out = dir.filePath("out.MPR");
    WriteFileBytes(in, loaded);
    const auto words = calculator::LoadMachineProgram(in.toStdString());
    QCOMPARE(static_cast<int>(words.size()), wordCount);
    calculator::SaveMachineProgram(out.toStdString(), words);
    QCOMPARE(ReadFileBytes(out), saved);
    // What was saved loads back as the same words.
    QCOMPARE(calculator::LoadMachineProgram(out.toStdString()), words);
}

void TestMprFile::emptyMemoryGivesEmptyFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("leer.MPR");
    WriteFileBytes(path, StartupFile());
    calculator::SaveMachineProgram(path.toStdString(), {});
    QCOMPARE(QFileInfo(path).size(), qint64(0));
}

void TestMprFile::largeFileLoadsEveryLine() {
    QTemporaryDir dir;
    const QString path = dir.filePath("gross.MPR");
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i) {
        bytes += (i % 3 == 0) ? "0101\n" : (i % 3 == 1) ? "1\r\n" : "\r";
    }
    WriteFileBytes(path, bytes);
    const auto words = calculator::LoadMachineProgram(path.toStdString());
    QCOMPARE(words.size(), size_t(100000));
    QCOMPARE(words[99999], std::string("0101"));
    QCOMPARE(words[99998], std::string());
    QCOMPARE(words[99997], std::string("1"));
}

void TestMprFile::calculatorPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("calculator");
    QTest::newRow("TR in the file name") << "/home/schule/TRechner.MPR" << true;
    QTest::newRow("TR in a folder") << "/home/schule/TR/addierer.MPR" << true;
    QTest::newRow("TR inside a word") << "/home/schule/ASTRA.MPR" << true;
    QTest::newRow("TR at the very end") << "/home/schule/progTR" << true;
    QTest::newRow("Windows path") << "C:\\Programme\\MRT\\TR3.MPR" << true;
    QTest::newRow("lower case tr") << "/home/schule/tr/rechner.mpr" << false;
    QTest::newRow("Tr") << "/home/schule/Trick.MPR" << false;
    QTest::newRow("tR") << "/home/schule/xtR.MPR" << false;
    QTest::newRow("T and R apart") << "/home/T/R.MPR" << false;
    QTest::newRow("R before T") << "/home/RT.MPR" << false;
    QTest::newRow("empty path") << "" << false;
}

void TestMprFile::calculatorPath() {
    QFETCH(QString, path);
    QFETCH(bool, calculator);
    QCOMPARE(calculator::IsCalculatorProgramPath(path.toStdString()), calculator);
}

QTEST_GUILESS_MAIN(TestMprFile)
#include "test_mpr_file.moc"
