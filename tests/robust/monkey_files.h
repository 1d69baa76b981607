#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVector>

namespace robust {

/// A path a file dialog may answer with, and what loading it does to the regime of
/// values (see ValueBounds).
struct PoolFile {
    QString path;
    bool wideWords = false; ///< holds a word longer than four characters
};

/// The files of a monkey run in a fresh temporary folder: machine programs (sound ones,
/// ones whose path contains "TR", endless ones, ones that fail on a memory address, empty
/// ones, ones with odd bytes and mixed line ends, ones with very long words), assembler
/// programs (sound, with operands that are no numbers, with invalid UTF-8), paths that
/// cannot be read (missing, a folder) and save targets that cannot be written (in a
/// missing folder, below a plain file, the folder itself).
class MonkeyFiles {
public:
    MonkeyFiles();

    /// False when the folder or a file could not be made.
    bool ok() const { return m_ok; }
    /// Paths for "Lade Prg." and "Laden".
    const QVector<PoolFile>& loadable() const { return m_load; }
    /// Paths for the three save buttons; none of them is ever loaded, so a save never
    /// changes what a load in the same action reads.
    const QVector<QString>& saveTargets() const { return m_save; }

private:
    void Write(const QString& name, const QByteArray& bytes, bool wideWords);

    QTemporaryDir m_dir;
    bool m_ok = false;
    QVector<PoolFile> m_load;
    QVector<QString> m_save;
};

} // namespace robust
