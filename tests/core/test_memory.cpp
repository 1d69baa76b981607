/*
 * Exercises core::Memory, a list of words held as text with one selected address, through its
 * return values, its exceptions and the calls it makes to observers. The observer types below turn
 * those calls into string lists, which the tests compare whole, so a missing, extra or misplaced
 * call fails. Qt Test runs a slot with a matching _data slot once per row, and QFETCH reads that
 * row's columns by name. Each test builds its own memory, so no state passes from one test to the
 * next.
 */
#include "core/memory.h"

#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

// Keeps the kind of call and its address as text, so one list comparison checks both the events
// and their order.
struct RecordingObserver : core::MemoryObserver {
    QStringList events;
    void WordsReplaced() override { events << "replaced"; }
    void WordChanged(int address) override { events << QString("word %1").arg(address); }
    void SelectionChanged(int address) override { events << QString("select %1").arg(address); }
};

/// Writes its name into a shared log on every change, and runs a hook after that.
struct NamedObserver : core::MemoryObserver {
    // The log is kept by reference, so the caller's list must outlive the observer. Observers
    // built on the same list interleave their names there in the order they were told.
    NamedObserver(QString ownName, QStringList& sharedLog)
        : name(std::move(ownName)), log(sharedLog) {}
    void WordsReplaced() override { Told(); }
    void WordChanged(int) override { Told(); }
    void SelectionChanged(int) override { Told(); }
    // The name goes into the log before the hook runs, so an observer that removes itself in the
    // hook still shows up in that round.
    void Told() {
        log << name;
        // Most tests leave the hook empty, and calling an empty std::function throws
        // std::bad_function_call.
        if (hook) {
            hook();
        }
    }
    QString name;
    QStringList& log;
    std::function<void()> hook;
};

} // namespace

// Qt Test finds the tests through the private slots and pairs a data slot with its test by the
// _data suffix, so the two must be renamed together.
class TestMemory : public QObject {
    Q_OBJECT
private slots:
    void startupProgram();
    void outOfRange_data();
    void outOfRange();
    void failedAccessKeepsState();
    void selectedWordWithoutSelection();
    void replaceKeepsLengthAndTellsObserver();
    void replaceAllClearsSelection();
    void emptyMemoryMessage();
    void decodedWord_data();
    void decodedWord();
    void decodedWordsFollowEveryWrite();
    void quickStoreWritesTheNibble_data();
    void quickStoreWritesTheNibble();
    void severalObservers_data();
    void severalObservers();
    void removalInsideNotification_data();
    void removalInsideNotification();
    void copyHasNoObservers();
};

// Address 9 holds the word "0000" while address 10 holds an empty string: a zero word and an empty
// place are different things, and both count towards the size of 11.
void TestMemory::startupProgram() {
    core::Memory memory(core::Memory::StartupWords());
    QCOMPARE(memory.Size(), 11);
    QCOMPARE(memory.WordAt(0), std::string("0101"));
    QCOMPARE(memory.WordAt(9), std::string("0000"));
    QCOMPARE(memory.WordAt(10), std::string());
    QCOMPARE(memory.Selected(), -1);
}

// Eleven startup words make 0..10 the valid range, so 11 is the first address past the end.
void TestMemory::outOfRange_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("address");
    QTest::newRow("select at end") << "select" << 11;
    QTest::newRow("select far") << "select" << 19;
    // Select accepts -1 as "no selection", so its first bad value below the range is -2. Reading
    // has no such exception and already fails at -1.
    QTest::newRow("select below none") << "select" << -2;
    QTest::newRow("read at end") << "read" << 11;
    QTest::newRow("read negative") << "read" << -1;
    QTest::newRow("replace at end") << "replace" << 11;
}

void TestMemory::outOfRange() {
    QFETCH(QString, operation);
    QFETCH(int, address);
    core::Memory memory(core::Memory::StartupWords());
    // Stays empty if nothing is thrown, so the final comparison also fails when an operation
    // wrongly succeeds.
    QString message;
    try {
        if (operation == "select") {
            memory.Select(address);
        } else if (operation == "read") {
            (void)memory.WordAt(address);
        } else {
            memory.Replace(address, "1111");
        }
    } catch (const core::MemoryIndexError& error) {
        // The text holds non-ASCII letters, so it has to be decoded as UTF-8 to match the literal
        // below.
        message = QString::fromUtf8(error.what());
        QCOMPARE(error.index(), address);
    }
    QCOMPARE(message,
             QString("Speicheradresse %1 außerhalb des gültigen Bereichs 0..10").arg(address));
}

// A rejected address must be noticed before anything is changed: after both throws the selection
// is still 4 and every word is as it was.
void TestMemory::failedAccessKeepsState() {
    core::Memory memory(core::Memory::StartupWords());
    memory.Select(4);
    QVERIFY_THROWS_EXCEPTION(core::MemoryIndexError, memory.Select(19));
    QVERIFY_THROWS_EXCEPTION(core::MemoryIndexError, memory.Replace(11, "1"));
    QCOMPARE(memory.Selected(), 4);
    QCOMPARE(memory.Words(), core::Memory::StartupWords());
}

// Having no selection is a normal state that yields an empty string, not an exception. It holds
// both before the first Select and after Select(-1) has cleared one.
void TestMemory::selectedWordWithoutSelection() {
    core::Memory memory(core::Memory::StartupWords());
    QCOMPARE(memory.SelectedWord(), std::string());
    memory.Select(1);
    QCOMPARE(memory.SelectedWord(), std::string("0100"));
    memory.Select(-1);
    QCOMPARE(memory.SelectedWord(), std::string());
}

void TestMemory::replaceKeepsLengthAndTellsObserver() {
    core::Memory memory(core::Memory::StartupWords());
    RecordingObserver observer;
    memory.AddObserver(&observer);
    // Address 10 is the last place and starts out empty. Filling it must overwrite that place;
    // appending would raise the size to 12.
    memory.Replace(10, "0010");
    memory.Select(3);
    memory.Select(3); // unchanged: no event
    QCOMPARE(memory.Size(), 11);
    QCOMPARE(memory.WordAt(10), std::string("0010"));
    QCOMPARE(observer.events, QStringList({"word 10", "select 3"}));
}

void TestMemory::replaceAllClearsSelection() {
    core::Memory memory(core::Memory::StartupWords());
    RecordingObserver observer;
    // Selected before the observer is added, so this event stays out of the recorded list. Address
    // 2 would still be valid among the three new words, which shows that the selection is cleared
    // regardless of range.
    memory.Select(2);
    memory.AddObserver(&observer);
    memory.ReplaceAll({"1", "10", "11"});
    QCOMPARE(memory.Size(), 3);
    QCOMPARE(memory.Selected(), -1);
    // Observers get just this one event: the selection falling back to -1 is not reported
    // separately, so a listener has to take "replaced" as the end of any selection too.
    QCOMPARE(observer.events, QStringList({"replaced"}));
}

// With no words there is no last address to print as the upper bound, so the message uses its own
// wording instead of a range.
void TestMemory::emptyMemoryMessage() {
    core::Memory memory;
    QString message;
    try {
        memory.Select(0);
    } catch (const core::MemoryIndexError& error) {
        message = QString::fromUtf8(error.what());
    }
    QCOMPARE(message,
             QString("Speicheradresse 0 außerhalb des gültigen Bereichs: der Speicher ist leer"));
}

void TestMemory::severalObservers_data() {
    // The expected names do double duty: their order is the order of notification, and their
    // number is the expected observer count.
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("told");
    // "+a" adds observer a, "-a" removes it; then one word changes.
    QTest::newRow("one") << QStringList{"+a"} << QStringList{"a"};
    // Added as b, then a, so that telling observers in alphabetical order would fail.
    QTest::newRow("two, in order added") << QStringList{"+b", "+a"} << QStringList{"b", "a"};
    QTest::newRow("first removed leaves second")
        << QStringList{"+a", "+b", "-a"} << QStringList{"b"};
    QTest::newRow("second removed leaves first")
        << QStringList{"+a", "+b", "-b"} << QStringList{"a"};
    QTest::newRow("added twice, told once") << QStringList{"+a", "+a"} << QStringList{"a"};
    QTest::newRow("removing one never added") << QStringList{"+a", "-b"} << QStringList{"a"};
    // Removal gives up the old place: a, b becomes b, and adding a again yields b, a.
    QTest::newRow("added again goes last")
        << QStringList{"+a", "+b", "-a", "+a"} << QStringList{"b", "a"};
    QTest::newRow("all removed") << QStringList{"+a", "+b", "-b", "-a"} << QStringList{};
    QTest::newRow("three, middle removed")
        << QStringList{"+a", "+b", "+c", "-b"} << QStringList{"a", "c"};
}

void TestMemory::severalObservers() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, told);
    core::Memory memory(core::Memory::StartupWords());
    QStringList log;
    // Memory is handed plain pointers, so the map keeps ownership and gives each observer an
    // address that does not move. The log is declared earlier and therefore outlives them.
    std::map<QString, std::unique_ptr<NamedObserver>> observers;
    for (const char* name : {"a", "b", "c"}) {
        observers[name] = std::make_unique<NamedObserver>(name, log);
    }
    for (const QString& step : script) {
        // Dropping the sign leaves the name. A script naming anything but a, b or c makes at()
        // throw.
        NamedObserver* observer = observers.at(step.mid(1)).get();
        if (step.startsWith('+')) {
            memory.AddObserver(observer);
        } else {
            memory.RemoveObserver(observer);
        }
    }
    QCOMPARE(memory.ObserverCount(), static_cast<int>(told.size()));
    // Triggers the three kinds of notification in turn, and each must reach the same observers.
    // ReplaceAll has to come last: it leaves a single word, so addresses 4 and 2 would then be out
    // of range.
    for (int change : {0, 1, 2}) {
        log.clear();
        switch (change) {
        case 0:
            memory.Replace(4, "1111");
            break;
        case 1:
            // The selection is still -1 here, so this is a real change; selecting the current
            // address again would notify nobody.
            memory.Select(2);
            break;
        default:
            memory.ReplaceAll({"0000"});
            break;
        }
        QCOMPARE(log, told);
    }
}

// The first round is the one during which the removal happens, the second is the next change after
// it.
void TestMemory::removalInsideNotification_data() {
    QTest::addColumn<QString>("remover");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("firstRound");
    QTest::addColumn<QStringList>("secondRound");
    QTest::newRow("a removes itself") << "a"
                                      << "a" << QStringList{"a", "b", "c"} << QStringList{"b", "c"};
    // b is removed before its turn, so it is already missing from the first round, and c must not
    // be skipped because the list got shorter.
    QTest::newRow("a removes the next one")
        << "a"
        << "b" << QStringList{"a", "c"} << QStringList{"a", "c"};
    // a has had its turn by the time c runs, so the removal shows only in the second round.
    QTest::newRow("c removes the first one")
        << "c"
        << "a" << QStringList{"a", "b", "c"} << QStringList{"b", "c"};
    QTest::newRow("b removes the last one")
        << "b"
        << "c" << QStringList{"a", "b"} << QStringList{"a", "b"};
}

void TestMemory::removalInsideNotification() {
    QFETCH(QString, remover);
    QFETCH(QString, removed);
    QFETCH(QStringList, firstRound);
    QFETCH(QStringList, secondRound);
    core::Memory memory(core::Memory::StartupWords());
    QStringList log;
    std::map<QString, std::unique_ptr<NamedObserver>> observers;
    for (const char* name : {"a", "b", "c"}) {
        observers[name] = std::make_unique<NamedObserver>(name, log);
        memory.AddObserver(observers[name].get());
    }
    NamedObserver* gone = observers.at(removed).get();
    // The hook stays set, so unless the remover removed itself it asks again in the second round,
    // for an observer that is no longer registered. That request must change nothing.
    observers.at(remover)->hook = [&memory, gone] { memory.RemoveObserver(gone); };
    memory.Replace(0, "0001");
    QCOMPARE(log, firstRound);
    log.clear();
    // The removed observer is gone for good, and nobody else was lost.
    observers.at(removed).reset();
    memory.Replace(0, "0010");
    QCOMPARE(log, secondRound);
}

// Copy construction takes the words and the selection but not the observers, so writing to the
// copy leaves the original's observer with its single earlier event.
void TestMemory::copyHasNoObservers() {
    core::Memory memory(core::Memory::StartupWords());
    RecordingObserver observer;
    memory.AddObserver(&observer);
    memory.Select(3);
    core::Memory copy(memory);
    copy.Replace(1, "1111");
    QCOMPARE(copy.Selected(), 3);
    QCOMPARE(copy.ObserverCount(), 0);
    QCOMPARE(observer.events, QStringList({"select 3"}));
    // Assigning keeps the target's observers and tells them about the new words.
    core::Memory target;
    RecordingObserver targetObserver;
    target.AddObserver(&targetObserver);
    target = copy;
    QCOMPARE(target.Words(), copy.Words());
    QCOMPARE(target.Selected(), 3);
    // The target started with no selection, so moving to 3 is a change and is reported, after the
    // event for the words.
    QCOMPARE(targetObserver.events, QStringList({"replaced", "select 3"}));
    QCOMPARE(observer.events, QStringList({"select 3"}));
}

// An opcode needs exactly four characters, each 0 or 1; otherwise it is -1. The value is worked
// out regardless, with any character other than '1' counting as 0 in its place.
void TestMemory::decodedWord_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("opcode");
    QTest::addColumn<int>("value");
    QTest::addColumn<uint>("length");
    QTest::newRow("HLT") << "0000" << 0 << 0 << 4u;
    QTest::newRow("RLC") << "1111" << 15 << 15 << 4u;
    QTest::newRow("LD A,n") << "0101" << 5 << 5 << 4u;
    QTest::newRow("empty") << "" << -1 << 0 << 0u;
    QTest::newRow("three characters") << "101" << -1 << 5 << 3u;
    QTest::newRow("five characters") << "10000" << -1 << 16 << 5u;
    // The blank takes up the lowest place as a 0, so the digits read 01010, which is 10.
    QTest::newRow("blank after") << "0101 " << -1 << 10 << 5u;
    QTest::newRow("other letters") << "0a11" << -1 << 3 << 4u;
    QTest::newRow("32 ones") << QString(32, '1') << -1 << -1 << 32u;
    // The only 1 stands in the 40th place, beyond the 32 bits kept, so the value is 0.
    QTest::newRow("40 characters, counted as 32") << "1" + QString(39, '0') << -1 << 0 << 32u;
}

void TestMemory::decodedWord() {
    QFETCH(QString, word);
    QFETCH(int, opcode);
    QFETCH(int, value);
    QFETCH(uint, length);
    const core::DecodedWord decoded = core::DecodeWord(word.toStdString());
    // The brace form refuses narrowing, so a field type that int cannot hold in full would stop
    // this from compiling.
    QCOMPARE(int{decoded.opcode}, opcode);
    QCOMPARE(decoded.value, value);
    QCOMPARE(uint{decoded.length}, length);
}

// Decoded() runs parallel to Words(), index by index, and must be brought up to date by Replace,
// ReplaceWithNibble and ReplaceAll alike.
void TestMemory::decodedWordsFollowEveryWrite() {
    core::Memory memory({"0101", "abc"});
    RecordingObserver first;
    RecordingObserver second;
    memory.AddObserver(&first);
    memory.AddObserver(&second);
    QCOMPARE(memory.Decoded().size(), size_t{2});
    QCOMPARE(int{memory.Decoded()[0].opcode}, 5);
    QCOMPARE(int{memory.Decoded()[1].opcode}, -1);
    memory.Replace(1, "0011");
    QCOMPARE(int{memory.Decoded()[1].opcode}, 3);
    QCOMPARE(memory.Decoded()[1].value, 3);
    // 0x1C is 11100 in binary; its low four bits are 1100, which is 12.
    memory.ReplaceWithNibble(0, 0x1C); // only the low four bits count
    QCOMPARE(QString::fromStdString(memory.Words()[0]), QString("1100"));
    QCOMPARE(int{memory.Decoded()[0].opcode}, 12);
    QCOMPARE(memory.Decoded()[0].value, 12);
    memory.ReplaceWithNibble(1, 7); // "abc" grows to four characters
    QCOMPARE(QString::fromStdString(memory.Words()[1]), QString("0111"));
    QCOMPARE(uint{memory.Decoded()[1].length}, 4u);
    // Two words make address 2 the first invalid one. The failed store must not notify either, as
    // the list of writes below has no entry for it.
    QVERIFY_THROWS_EXCEPTION(core::MemoryIndexError, memory.ReplaceWithNibble(2, 0));
    // Every observer hears of every write, the quick store included.
    const QStringList writes{"word 1", "word 0", "word 1"};
    QCOMPARE(first.events, writes);
    QCOMPARE(second.events, writes);
    // A copy keeps the decoded words, so that its writes have their places.
    core::Memory copy(memory);
    copy.Replace(1, "1111");
    QCOMPARE(int{copy.Decoded()[1].opcode}, 15);
    memory.ReplaceAll({"1010", "0000", "0001"});
    QCOMPARE(memory.Decoded().size(), size_t{3});
    QCOMPARE(int{memory.Decoded()[0].opcode}, 10);
    QCOMPARE(memory.Decoded()[2].value, 1);
}

void TestMemory::quickStoreWritesTheNibble_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<uint>("bits");
    // Every nibble, over words shorter, as long as and longer than four characters, and
    // values with bits above the low four.
    const QStringList before{"", "abc", "1111", "0101010101"};
    for (uint bits = 0; bits < 16; ++bits) {
        // Cycles through the four earlier words, so each is overwritten by four different nibbles;
        // bits 6, for example, lands on index 2, "1111".
        const QString& word = before[static_cast<qsizetype>(bits % 4)];
        QTest::addRow("%u over \"%s\"", bits, qPrintable(word)) << word << bits;
    }
    QTest::newRow("0x1C") << "0000" << 0x1Cu;
    QTest::newRow("all bits") << "" << 0xFFFFFFFFu;
}

void TestMemory::quickStoreWritesTheNibble() {
    // The quick store must leave the text and the decoded word that Replace would.
    QFETCH(QString, before);
    QFETCH(uint, bits);
    // Word 0 is a neighbour that must still read "0000" at the end.
    core::Memory memory({"0000", before.toStdString()});
    memory.ReplaceWithNibble(1, bits);
    // Works out the text without core code: 0x1C & 15 is 12, giving "1100", while 5 gives "101"
    // and is padded to "0101".
    const QString expected = QString::number(bits & 15u, 2).rightJustified(4, '0');
    QCOMPARE(QString::fromStdString(memory.Words()[1]), expected);
    const core::DecodedWord decoded = memory.Decoded()[1];
    const core::DecodedWord reference = core::DecodeWord(expected.toStdString());
    QCOMPARE(decoded.value, reference.value);
    QCOMPARE(uint{decoded.length}, uint{reference.length});
    QCOMPARE(int{decoded.opcode}, int{reference.opcode});
    QCOMPARE(QString::fromStdString(memory.Words()[0]), QString("0000"));
}

// Runs the tests under a QCoreApplication, without a GUI. The moc file is included at the end
// because the class is declared in this source file and the generated code needs its definition.
QTEST_GUILESS_MAIN(TestMemory)
#include "test_memory.moc"
