#include "assembler/str_to_int.h"

#include <QtTest>

#include <fstream>
#include <string>
#include <vector>

// The reference cases record, one per line, what the platform's integer reading gives:
//   <input> TAB OK TAB <value>   or   <input> TAB ERR TAB EConvertError TAB <message>
// with the escapes \e (empty), \\, \t, \n, \r, \s (blank) and \xHH.

namespace {

const char* const ReferenceFile = MRT_TEST_DATA_DIR "/strtoint_vectors.tsv";
constexpr int ReferenceCaseCount = 367;

std::vector<std::string> ReadReferenceLines() {
    std::ifstream file(ReferenceFile, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> SplitAtTabs(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return parts;
        }
        start = tab + 1;
    }
}

QByteArray Unescape(const std::string& text) {
    if (text == "\\e") {
        return {};
    }
    QByteArray bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            bytes.append(text[i]);
            continue;
        }
        const char kind = text[++i];
        switch (kind) {
        case 't':
            bytes.append('\t');
            break;
        case 'n':
            bytes.append('\n');
            break;
        case 'r':
            bytes.append('\r');
            break;
        case 's':
            bytes.append(' ');
            break;
        case 'x':
            bytes.append(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
            break;
        default:
            bytes.append(kind);
            break;
        }
    }
    return bytes;
}

} // namespace

class TestStrToInt : public QObject {
    Q_OBJECT
private slots:
    void referenceFileComplete();
    void referenceCases_data();
    void referenceCases();
    void errorKeepsField();
};

void TestStrToInt::referenceFileComplete() {
    // Guards the data-driven test below against a missing or shortened file, which would
    // otherwise just run fewer rows.
    QCOMPARE(int(ReadReferenceLines().size()), ReferenceCaseCount);
}

void TestStrToInt::referenceCases_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("message");
    const std::vector<std::string> lines = ReadReferenceLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> parts = SplitAtTabs(lines[i]);
        const bool valid = parts.size() == 3 && parts[1] == "OK";
        const bool invalid = parts.size() == 4 && parts[1] == "ERR";
        if (!valid && !invalid) {
            QFAIL(qPrintable(QString("malformed reference line %1").arg(i + 1)));
        }
        // The row name: line number and the input as written in the file (shortened).
        const QByteArray name = QByteArray::number(qulonglong(i + 1)) + ": " +
                                QByteArray::fromStdString(parts[0]).left(60);
        QTest::newRow(name.constData())
            << Unescape(parts[0]) << valid << (valid ? int(std::stoll(parts[2])) : 0)
            << (valid ? QByteArray() : Unescape(parts[3]));
    }
}

void TestStrToInt::referenceCases() {
    QFETCH(QByteArray, input);
    QFETCH(bool, valid);
    QFETCH(int, value);
    QFETCH(QByteArray, message);
    const std::string field = input.toStdString();
    if (valid) {
        QCOMPARE(assembler::StrToInt(field), value);
        return;
    }
    try {
        const int32_t got = assembler::StrToInt(field);
        QFAIL(qPrintable(QString("accepted as %1").arg(got)));
    } catch (const assembler::ConversionError& error) {
        QCOMPARE(QByteArray(error.what()), message);
    }
}

void TestStrToInt::errorKeepsField() {
    try {
        assembler::StrToInt(" 5\t");
        QFAIL("accepted");
    } catch (const assembler::ConversionError& error) {
        QCOMPARE(QByteArray::fromStdString(error.Field()), QByteArray(" 5\t"));
        // The window reports any std::exception by its what().
        const std::exception& general = error;
        QCOMPARE(QByteArray(general.what()), QByteArray("\" 5\t\" is an invalid integer"));
    }
}

QTEST_GUILESS_MAIN(TestStrToInt)
#include "test_str_to_int.moc"
