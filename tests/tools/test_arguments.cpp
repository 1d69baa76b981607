#include "tools/arguments.h"

#include <QtTest>

#include <array>

using Args = std::vector<std::string>;
Q_DECLARE_METATYPE(Args)

class TestArguments : public QObject {
    Q_OBJECT
private slots:
    void splitsOptions_data();
    void splitsOptions();
    void rejectsBadCommandLines_data();
    void rejectsBadCommandLines();
    void findsHelp_data();
    void findsHelp();
    void parsesCounts_data();
    void parsesCounts();
    void parsesValueLists_data();
    void parsesValueLists();
    void replacesExtensions_data();
    void replacesExtensions();
};

namespace {

constexpr std::array<tools::OptionSpec, 3> Specs{{
    {"--wert", true, {}},
    {"--schalter", false, {}},
    {"-o", true, "--ausgabe"},
}};

// The options as "name=value" items and the other arguments, for comparing.
QStringList Described(const tools::ParsedArguments& parsed) {
    QStringList items;
    for (const auto& [name, value] : parsed.options) {
        items << QString::fromStdString(name + "=" + value);
    }
    for (const std::string& arg : parsed.positional) {
        items << QString::fromStdString("[" + arg + "]");
    }
    return items;
}

QString UsageMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const tools::UsageError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("no error");
}

} // namespace

void TestArguments::splitsOptions_data() {
    QTest::addColumn<Args>("args");
    QTest::addColumn<QStringList>("parsed");
    QTest::newRow("value as next argument")
        << Args{"--wert", "5", "datei"} << QStringList{"--wert=5", "[datei]"};
    QTest::newRow("value after equals sign") << Args{"--wert=5,6"} << QStringList{"--wert=5,6"};
    QTest::newRow("empty value after equals sign") << Args{"--wert="} << QStringList{"--wert="};
    QTest::newRow("value that looks like an option")
        << Args{"--wert", "--schalter"} << QStringList{"--wert=--schalter"};
    QTest::newRow("switch anywhere")
        << Args{"a", "--schalter", "b"} << QStringList{"--schalter=", "[a]", "[b]"};
    QTest::newRow("alias stored under the name")
        << Args{"--ausgabe", "x.MPR"} << QStringList{"-o=x.MPR"};
    QTest::newRow("lone dash is an argument") << Args{"-"} << QStringList{"[-]"};
    QTest::newRow("double dash ends the options")
        << Args{"--", "--schalter", "-o"} << QStringList{"[--schalter]", "[-o]"};
}

void TestArguments::splitsOptions() {
    QFETCH(Args, args);
    QFETCH(QStringList, parsed);
    QCOMPARE(Described(tools::ParseArguments(args, Specs)), parsed);
}

void TestArguments::rejectsBadCommandLines_data() {
    QTest::addColumn<Args>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << Args{"--unbekannt"} << "unbekannte Option \"--unbekannt\"";
    QTest::newRow("unknown option with value")
        << Args{"--unbekannt=3"} << "unbekannte Option \"--unbekannt\"";
    QTest::newRow("unknown short option") << Args{"-x"} << "unbekannte Option \"-x\"";
    QTest::newRow("missing value") << Args{"datei", "--wert"} << "Option --wert braucht einen Wert";
    QTest::newRow("switch with value")
        << Args{"--schalter=1"} << "Option --schalter nimmt keinen Wert";
    QTest::newRow("given twice") << Args{"--wert", "1", "--wert=2"}
                                 << "Option --wert ist mehrfach angegeben";
    QTest::newRow("given twice by alias")
        << Args{"-o", "a", "--ausgabe", "b"} << "Option -o ist mehrfach angegeben";
}

void TestArguments::rejectsBadCommandLines() {
    QFETCH(Args, args);
    QFETCH(QString, message);
    QCOMPARE(UsageMessage([&] { (void)tools::ParseArguments(args, Specs); }), message);
}

void TestArguments::findsHelp_data() {
    QTest::addColumn<Args>("args");
    QTest::addColumn<bool>("help");
    QTest::newRow("long") << Args{"x", "--help"} << true;
    QTest::newRow("short") << Args{"-h"} << true;
    QTest::newRow("after double dash") << Args{"--", "--help"} << false;
    QTest::newRow("none") << Args{"x"} << false;
}

void TestArguments::findsHelp() {
    QFETCH(Args, args);
    QFETCH(bool, help);
    QCOMPARE(tools::AsksForHelp(args), help);
}

void TestArguments::parsesCounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("smallest") << "1"
                              << "1";
    QTest::newRow("largest") << "18446744073709551615"
                             << "18446744073709551615";
    QTest::newRow("leading zeros") << "007"
                                   << "7";
    const QString error = "--n: \"%1\" ist keine ganze Zahl von 1 bis 18446744073709551615";
    QTest::newRow("zero") << "0" << error.arg("0");
    QTest::newRow("negative") << "-5" << error.arg("-5");
    QTest::newRow("plus sign") << "+5" << error.arg("+5");
    QTest::newRow("blank") << " 5" << error.arg(" 5");
    QTest::newRow("letters") << "12a" << error.arg("12a");
    QTest::newRow("empty") << "" << error.arg("");
    QTest::newRow("too large") << "18446744073709551616" << error.arg("18446744073709551616");
}

void TestArguments::parsesCounts() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    QString got;
    const QString message = UsageMessage([&] {
        got = QString::number(tools::ParseCount(text.toStdString(), "--n", 1, UINT64_MAX));
    });
    QCOMPARE(message == "no error" ? got : message, result);
}

void TestArguments::parsesValueLists_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("one") << "7"
                         << "7";
    QTest::newRow("several") << "5,0,15"
                             << "5 0 15";
    QTest::newRow("empty list") << ""
                                << "--e: die Liste ist leer";
    QTest::newRow("empty item") << "1,,2"
                                << "--e: \"\" ist keine ganze Zahl von 0 bis 15";
    QTest::newRow("trailing comma") << "1,"
                                    << "--e: \"\" ist keine ganze Zahl von 0 bis 15";
    QTest::newRow("above 15") << "16"
                              << "--e: \"16\" ist keine ganze Zahl von 0 bis 15";
    QTest::newRow("blank after comma") << "1, 2"
                                       << "--e: \" 2\" ist keine ganze Zahl von 0 bis 15";
}

void TestArguments::parsesValueLists() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    QStringList values;
    const QString message = UsageMessage([&] {
        for (const int32_t value : tools::ParseValueList(text.toStdString(), "--e", 15)) {
            values << QString::number(value);
        }
    });
    QCOMPARE(message == "no error" ? values.join(' ') : message, result);
}

void TestArguments::replacesExtensions_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    QTest::newRow("upper case") << "prog.ASM"
                                << "prog.MPR";
    QTest::newRow("lower case") << "dir/prog.asm"
                                << "dir/prog.MPR";
    QTest::newRow("no extension") << "prog"
                                  << "prog.MPR";
    QTest::newRow("dot in a folder name") << "a.b/prog"
                                          << "a.b/prog.MPR";
    QTest::newRow("hidden file") << "dir/.prog"
                                 << "dir/.prog.MPR";
    QTest::newRow("two dots") << "prog.v2.ASM"
                              << "prog.v2.MPR";
}

void TestArguments::replacesExtensions() {
    QFETCH(QString, path);
    QFETCH(QString, result);
    QCOMPARE(QString::fromStdString(tools::WithExtension(path.toStdString(), ".MPR")), result);
}

QTEST_GUILESS_MAIN(TestArguments)
#include "test_arguments.moc"
