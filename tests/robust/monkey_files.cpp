#include "robust/monkey_files.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace robust {

namespace {

/// Words joined with CR LF, the form the program itself writes.
QByteArray Program(const QStringList& words) {
    return words.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

/// The bytes of a literal, NUL bytes included.
template <size_t N> QByteArray Bytes(const char (&text)[N]) {
    return QByteArray(text, static_cast<qsizetype>(N - 1));
}

/// Bytes of every value in a fixed pseudo-random order: a file that is no text at all.
QByteArray Noise(int length) {
    QByteArray bytes;
    uint32_t state = 12345;
    for (int i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.append(static_cast<char>((state >> 16) & 0xFF));
    }
    return bytes;
}

} // namespace

MonkeyFiles::MonkeyFiles() {
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("TR"))) {
        return;
    }
    m_ok = true;
    // (5 + 4), as the start-up program does, then HLT.
    Write("add.MPR", Program({"0101", "0101", "1000", "0101", "0100", "0011", "0010", "0000"}),
          false);
    // Adds for ever: only Stop, Reset or a load ends it.
    Write("loop.MPR", Program({"0101", "0001", "1000", "0011", "0010", "1010", "0011", "0000"}),
          false);
    // Every other instruction once, with a store and a load at address 24.
    Write("mixed.MPR",
          Program({"0101", "1111", "1000", "0101", "0011", "0100", "1011", "1101", "0000",
                   "1100", "1101", "0000", "1101", "1110", "1111", "0111", "1000", "0001",
                   "0110", "1000", "0001", "1001", "0010", "0000", "0000"}),
          false);
    // IN A waits for "Enter" (or reads word 15 once a "TR" program was loaded).
    Write("input.MPR", Program({"0001", "0010", "1010", "0000", "0000"}), false);
    // Jumps to 255, stores to 200: both end with the index error.
    Write("far.MPR", Program({"1010", "1111", "1111"}), false);
    Write("storefar.MPR", Program({"0101", "0111", "0111", "1000", "1100", "0000"}), false);
    Write("empty.MPR", QByteArray(), false);
    // A calculator program: its memory has the cells 15 to 18 the keypad uses.
    QStringList calculator(20, QStringLiteral("0000"));
    calculator[0] = "0001";
    calculator[1] = "0010";
    calculator[2] = "1010";
    calculator[15] = "1111";
    calculator[16] = "0001";
    Write("TR/rechner.MPR", Program(calculator), false);
    // Too short for the keypad's cells and for IN A in calculator mode.
    Write("TRkurz.MPR", Program({"0001", "0010", "0000"}), false);
    // Odd bytes and every kind of line end, but no word longer than four characters.
    Write("odd.MPR",
          Bytes("\xEF\xBB\xBF"
                "01\r\n2x1\n\xFF\xFE\r\x00\x00"
                "1\n\r\nabc\n\r1 1\r\n\r\r\n0110"),
          false);
    // Words of 31, 32 and 40 characters: values beyond any four-bit bound, negative ones,
    // and additions that need the 32-bit wrap.
    const QString ones31(31, QLatin1Char('1'));
    const QString high31 = QStringLiteral("1") + QString(30, QLatin1Char('0'));
    Write("wide.MPR",
          Program({"0101", ones31, "1000", "0011", "0010", "0101", high31, "1000", "0011", "0100",
                   "0010", "0101", QString(40, QLatin1Char('1')), "1000", "0000"}),
          true);
    Write("widejump.MPR", Program({"1010", "0000", QString(32, QLatin1Char('1'))}), true);
    Write("noise.MPR", Noise(400), true);
    Write("prog.ASM", "LD A,3\nMOV B,A\nLD A,4\nADD B\nOUT A\nEND\n", false);
    Write("bad.ASM", "LD A,x7\nJMP zz\n", false);
    Write("odd.ASM",
          Bytes("\xFF\xFE LD A,1\r\nDB 99999999999\r\nDA -1\nREM \x00\nLD (300),A\nJMP "
                "65536\nEND"),
          false);

    const QString dir = m_dir.path();
    m_load << PoolFile{dir + QStringLiteral("/fehlt.MPR")}
           << PoolFile{dir + QStringLiteral("/TR/fehlt.MPR")} << PoolFile{dir};
    m_save << dir + QStringLiteral("/out.MPR") << dir + QStringLiteral("/TR/out.MPR")
           << dir + QStringLiteral("/out.ASM") << dir + QStringLiteral("/nicht/da/out.MPR")
           << dir + QStringLiteral("/add.MPR/unter.MPR") << dir;
}

void MonkeyFiles::Write(const QString& name, const QByteArray& bytes, bool wideWords) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        m_ok = false;
        return;
    }
    m_load << PoolFile{path, wideWords};
}

} // namespace robust
