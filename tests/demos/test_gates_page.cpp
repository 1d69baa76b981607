#include "demos/gates_page.h"
#include "page_test_support.h"
#include "ui/fonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

using namespace demos_test;

namespace {

struct GateNames {
    const char* key;
    const char* lamp;
    const char* lineX1;
    const char* lineX2;
    const char* lineY;
};

// The components of each gate as the page names them.
constexpr GateNames kGates[] = {
    {"And", "rbAnd", "Shape2", "Shape3", "Shape4"},
    {"Or", "rbOr", "Shape6", "Shape7", "Shape8"},
    {"Nand", "rbNand", "Shape10", "Shape11", "Shape12"},
    {"Nor", "rbNor", "Shape14", "Shape15", "Shape16"},
    {"Aeq", "rbAeq", "Shape18", "Shape19", "Shape20"},
    {"Exc", "rbExc", "Shape22", "Shape23", "Shape24"},
};

const GateNames& Gate(const QString& key) {
    for (const GateNames& gate : kGates) {
        if (key == QLatin1String(gate.key)) {
            return gate;
        }
    }
    qFatal("unknown gate %s", qPrintable(key));
}

struct Fixture {
    std::unique_ptr<QWidget> page = NamedPage("ts2");
    demos::GatesPage controller{page.get()};
};

} // namespace

class GatesPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void truthTable_data() {
        QTest::addColumn<QString>("gate");
        QTest::addColumn<bool>("x1");
        QTest::addColumn<bool>("x2");
        QTest::addColumn<bool>("y");
        // x1, x2 -> y for every gate over the four input combinations.
        const bool outputs[6][4] = {
            {false, false, false, true}, // AND
            {false, true, true, true},   // OR
            {true, true, true, false},   // NAND
            {true, false, false, false}, // NOR
            {true, false, false, true},  // Äquivalenz
            {false, true, true, false},  // EXCLUSIV-ODER
        };
        const bool inputs[4][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
        for (int g = 0; g < 6; ++g) {
            for (int i = 0; i < 4; ++i) {
                const QByteArray name = QByteArray(kGates[g].key) + " " +
                                        (inputs[i][0] ? "1" : "0") + (inputs[i][1] ? "1" : "0");
                QTest::newRow(name.constData())
                    << QString(kGates[g].key) << inputs[i][0] << inputs[i][1] << outputs[g][i];
            }
        }
    }

    void truthTable() {
        QFETCH(QString, gate);
        QFETCH(bool, x1);
        QFETCH(bool, x2);
        QFETCH(bool, y);
        Fixture f;
        f.controller.ts2Show();
        const GateNames& names = Gate(gate);
        // Tick both, then untick what must be 0: the handler runs on every change and the
        // last run decides what the gate shows.
        Click(f.page.get(), "cb" + gate + "x1");
        Click(f.page.get(), "cb" + gate + "x2");
        if (!x1) {
            Click(f.page.get(), "cb" + gate + "x1");
        }
        if (!x2) {
            Click(f.page.get(), "cb" + gate + "x2");
        }
        QCOMPARE(IsOn(f.page.get(), names.lamp), y);
        QCOMPARE(Colour(f.page.get(), names.lineY), y ? kRed : kBlack);
        QCOMPARE(Colour(f.page.get(), names.lineX1), x1 ? kRed : kBlack);
        QCOMPARE(Colour(f.page.get(), names.lineX2), x2 ? kRed : kBlack);
    }

    void everythingOffBeforeFirstShow() {
        Fixture f;
        for (const GateNames& gate : kGates) {
            QVERIFY2(!IsOn(f.page.get(), gate.lamp), gate.lamp);
            QCOMPARE(Colour(f.page.get(), gate.lineY), kBlack);
        }
    }

    void firstShowLightsTheGatesThatAreOneAtRest_data() {
        QTest::addColumn<QString>("gate");
        QTest::addColumn<bool>("y");
        QTest::newRow("AND") << "And" << false;
        QTest::newRow("OR") << "Or" << false;
        QTest::newRow("NAND") << "Nand" << true;
        QTest::newRow("NOR") << "Nor" << true;
        QTest::newRow("Aequivalenz") << "Aeq" << true;
        QTest::newRow("EXCLUSIV-ODER") << "Exc" << false;
    }

    void firstShowLightsTheGatesThatAreOneAtRest() {
        QFETCH(QString, gate);
        QFETCH(bool, y);
        Fixture f;
        f.controller.ts2Show();
        const GateNames& names = Gate(gate);
        QCOMPARE(IsOn(f.page.get(), names.lamp), y);
        QCOMPARE(Colour(f.page.get(), names.lineY), y ? kRed : kBlack);
        QCOMPARE(Colour(f.page.get(), names.lineX1), kBlack);
        QCOMPARE(Colour(f.page.get(), names.lineX2), kBlack);
    }

    void tickingNorX1() {
        Fixture f;
        f.controller.ts2Show();
        Click(f.page.get(), "cbNorx1");
        QCOMPARE(IsOn(f.page.get(), "rbNor"), false);
        QCOMPARE(Colour(f.page.get(), "Shape16"), kBlack);
        QCOMPARE(Colour(f.page.get(), "Shape14"), kRed);
        QCOMPARE(Colour(f.page.get(), "Shape15"), kBlack);
    }

    void showingAgainKeepsNandOffWithBothInputsTicked() {
        Fixture f;
        f.controller.ts2Show();
        Click(f.page.get(), "cbNandx1");
        Click(f.page.get(), "cbNandx2");
        f.controller.ts2Show();
        QCOMPARE(IsOn(f.page.get(), "rbNand"), false);
        QCOMPARE(Colour(f.page.get(), "Shape12"), kBlack);
        QVERIFY(IsOn(f.page.get(), "cbNandx1"));
        QVERIFY(IsOn(f.page.get(), "cbNandx2"));
    }

    void showingAgainAfterEquivalenceChangedAgrees() {
        Fixture f;
        f.controller.ts2Show();
        Click(f.page.get(), "cbAeqx2");
        f.controller.ts2Show();
        QCOMPARE(IsOn(f.page.get(), "rbAeq"), false);
        QCOMPARE(Colour(f.page.get(), "Shape20"), kBlack);
        QCOMPARE(Colour(f.page.get(), "Shape19"), kRed);
    }

    void gatesDoNotAffectEachOther() {
        Fixture f;
        f.controller.ts2Show();
        Click(f.page.get(), "cbAndx1");
        Click(f.page.get(), "cbAndx2");
        // Lighting the AND lamp must not put out the NAND, NOR or Äquivalenz lamps.
        QVERIFY(IsOn(f.page.get(), "rbAnd"));
        QVERIFY(IsOn(f.page.get(), "rbNand"));
        QVERIFY(IsOn(f.page.get(), "rbNor"));
        QVERIFY(IsOn(f.page.get(), "rbAeq"));
    }

    void userClickOnALampChangesNothing() {
        Fixture f;
        f.page->show();
        auto* lamp = Find<QRadioButton>(f.page.get(), "rbOr");
        const QPoint centre = lamp->mapTo(f.page.get(), lamp->rect().center());
        QTest::mouseClick(f.page->windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(lamp->isChecked(), false);
        QCOMPARE(lamp->focusPolicy(), Qt::NoFocus);
        QCOMPARE(Colour(f.page.get(), "Shape8"), kBlack);
        // The same kind of click does reach an input box, so the lamp really refused it.
        auto* box = Find<QCheckBox>(f.page.get(), "cbAndx1");
        const QPoint boxPoint = box->mapTo(f.page.get(), QPoint(8, box->height() / 2));
        QTest::mouseClick(f.page->windowHandle(), Qt::LeftButton, {}, boxPoint);
        QVERIFY(box->isChecked());
    }

    void symbolLabelsShowTheirSigns() {
        Fixture f;
        QCOMPARE(Find<QLabel>(f.page.get(), "Label66")->text(), QString("&"));
        QCOMPARE(Find<QLabel>(f.page.get(), "Label66")->textFormat(), Qt::PlainText);
        QCOMPARE(Find<QLabel>(f.page.get(), "Label71")->text(), QString("=1"));
        QVERIFY(Find<QTextBrowser>(f.page.get(), "rtDual3")->isReadOnly());
    }
};

QTEST_MAIN(GatesPageTest)
#include "test_gates_page.moc"
