// The page "Programmierung-Assembler" driven through its real buttons: its components,
// the translation into the machine-program memo with the memos' line rules, and clearing.
#include "assembler_page_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTextCursor>
#include <QtTest>

using namespace assembler_test;

class TestAssemblerPage : public QObject {
    Q_OBJECT
private slots:
    void startup();
    void captions_data();
    void captions();
    void translate_data();
    void translate();
    void translateTwiceAppends();
    void translateFailure_data();
    void translateFailure();
    void clear_data();
    void clear();
};

void TestAssemblerPage::startup() {
    Fixture f;
    QCOMPARE(f.mAPrg()->toPlainText(), kStartup);
    QVERIFY(!f.mAPrg()->isReadOnly());
    QCOMPARE(f.mMPrg()->toPlainText(), QString());
    QVERIFY(!f.mMPrg()->isReadOnly());
    QCOMPARE(f.mAPrg()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(f.mMPrg()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(!f.Find<QCheckBox>(QStringLiteral("cbMPrg"))->isChecked());
    f.page.ts6Show();
    QCOMPARE(f.mAPrg()->toPlainText(), kStartup);
    QVERIFY(f.fake.dialogRequests().isEmpty());
    QVERIFY(f.fake.messages().isEmpty());
}

void TestAssemblerPage::captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("GroupBox6") << "GroupBox6"
                               << "Assembler";
    QTest::newRow("gbAPrg") << "gbAPrg"
                            << "Assemblerprogramm";
    QTest::newRow("gbMPrg") << "gbMPrg"
                            << "Maschinenprogramm";
    QTest::newRow("Label77") << "Label77"
                             << "Assembler für den Modellcomputer";
    QTest::newRow("Label78") << "Label78"
                             << "Argumente  \nuntereinander";
    QTest::newRow("bUebersetzen") << "bUebersetzen"
                                  << "Übersetzen";
    QTest::newRow("cbMPrg") << "cbMPrg"
                            << "";
    QTest::newRow("bClearA") << "bClearA"
                             << "Löschen";
    QTest::newRow("bSaveA") << "bSaveA"
                            << "Speichern";
    QTest::newRow("bLoadA") << "bLoadA"
                            << "Laden";
    QTest::newRow("bClearM") << "bClearM"
                             << "Löschen";
    QTest::newRow("bSaveM") << "bSaveM"
                            << "Speichern";
}

void TestAssemblerPage::captions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Fixture f;
    QWidget* widget = f.Find<QWidget>(name);
    QString shown;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        shown = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        shown = label->text();
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        shown = box->title();
    }
    QCOMPARE(shown, caption);
    QCOMPARE(widget->parentWidget()->objectName(), name == QLatin1String("GroupBox6")
                                                       ? QStringLiteral("ts6")
                                                       : QStringLiteral("GroupBox6"));
}

void TestAssemblerPage::translate_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("stacked");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("start-up program") << kStartup << false << ""
                                      << "0101  0011\n1000\n0101  0101\n0011\n0010\n";
    QTest::newRow("start-up program, stacked") << kStartup << true << ""
                                               << "0101\n0011\n1000\n0101\n0101\n0011\n0010\n";
    QTest::newRow("two-word operand, stacked") << "LD A,(12)" << true << ""
                                               << "0110\n1100\n0000\n";
    QTest::newRow("END stops before a faulty line") << "OUT A\nEND\nLD A,x\nHLT" << false << ""
                                                    << "0010\n0000\n";
    QTest::newRow("comment, empty and unknown lines") << "REM Anfang\n\nld a,3\nHLT" << false << ""
                                                      << "\n\n\n0000\n";
    QTest::newRow("final line break adds no line") << "LD A,3\n"
                                                   << false << ""
                                                   << "0101  0011\n";
    QTest::newRow("empty source adds nothing") << "" << false << "0001\n"
                                               << "0001\n";
    QTest::newRow("one empty line") << "\n"
                                    << false << ""
                                    << "\n";
    QTest::newRow("appends below a typed last line") << "OUT A" << false << "0001"
                                                     << "0001\n0010\n";
    QTest::newRow("appends below a final line break") << "OUT A" << false << "0001\n"
                                                      << "0001\n0010\n";
}

void TestAssemblerPage::translate() {
    QFETCH(QString, source);
    QFETCH(bool, stacked);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Fixture f;
    f.mAPrg()->setPlainText(source);
    f.mMPrg()->setPlainText(before);
    if (stacked) {
        f.Click(QStringLiteral("cbMPrg"));
    }
    f.Click(QStringLiteral("bUebersetzen"));
    QCOMPARE(f.mMPrg()->toPlainText(), after);
    QCOMPARE(f.mAPrg()->toPlainText(), source);
    QVERIFY(f.fake.messages().isEmpty());
}

void TestAssemblerPage::translateTwiceAppends() {
    Fixture f;
    f.Click(QStringLiteral("bUebersetzen"));
    f.Click(QStringLiteral("bUebersetzen"));
    const QString once = QStringLiteral("0101  0011\n1000\n0101  0101\n0011\n0010\n");
    QCOMPARE(f.mMPrg()->toPlainText(), once + once);
    f.Click(QStringLiteral("bClearM"));
    f.Click(QStringLiteral("bUebersetzen"));
    QCOMPARE(f.mMPrg()->toPlainText(), once);
}

void TestAssemblerPage::translateFailure_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("selectionStart");
    QTest::newRow("letter as operand") << "LD A,3\nLD A,x\nOUT A"
                                       << "\"x\" is an invalid integer"
                                       << "0101  0011\n"
                                       << "LD A,x" << 7;
    QTest::newRow("JMP without operand, first line") << "JMP\nLD A,3"
                                                     << "\"\" is an invalid integer"
                                                     << ""
                                                     << "JMP" << 0;
    QTest::newRow("blank before the bracket, last line") << "REM x\nOUT A\nLD A, (12)"
                                                         << "\" (\" is an invalid integer"
                                                         << "\n0010\n"
                                                         << "LD A, (12)" << 12;
}

void TestAssemblerPage::translateFailure() {
    QFETCH(QString, source);
    QFETCH(QString, message);
    QFETCH(QString, after);
    QFETCH(QString, selected);
    QFETCH(int, selectionStart);
    Fixture f;
    f.mAPrg()->setPlainText(source);
    QString selectedDuringMessage;
    QString machineDuringMessage;
    f.fake.SetDuringMessage([&] {
        selectedDuringMessage = f.mAPrg()->textCursor().selectedText();
        machineDuringMessage = f.mMPrg()->toPlainText();
    });
    f.Click(QStringLiteral("bUebersetzen"));
    QCOMPARE(f.fake.messages().size(), 1);
    QCOMPARE(f.fake.messages().front().icon, QMessageBox::Critical);
    QCOMPARE(f.fake.messages().front().text, message);
    QCOMPARE(f.mMPrg()->toPlainText(), after);
    QCOMPARE(machineDuringMessage, after);
    QCOMPARE(selectedDuringMessage, selected);
    QCOMPARE(f.mAPrg()->textCursor().selectionStart(), selectionStart);
    QCOMPARE(f.mAPrg()->toPlainText(), source);
}

void TestAssemblerPage::clear_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("cleared");
    QTest::addColumn<QString>("kept");
    QTest::newRow("bClearA") << "bClearA"
                             << "mAPrg"
                             << "mMPrg";
    QTest::newRow("bClearM") << "bClearM"
                             << "mMPrg"
                             << "mAPrg";
}

void TestAssemblerPage::clear() {
    QFETCH(QString, button);
    QFETCH(QString, cleared);
    QFETCH(QString, kept);
    Fixture f;
    f.Click(QStringLiteral("bUebersetzen"));
    const QString keptText = f.Find<QPlainTextEdit>(kept)->toPlainText();
    QVERIFY(!f.Find<QPlainTextEdit>(cleared)->toPlainText().isEmpty());
    f.Click(button);
    QCOMPARE(f.Find<QPlainTextEdit>(cleared)->toPlainText(), QString());
    QCOMPARE(f.Find<QPlainTextEdit>(kept)->toPlainText(), keptText);
    QVERIFY(f.fake.dialogRequests().isEmpty());
}

QTEST_MAIN(TestAssemblerPage)
#include "test_assembler_page.moc"
