#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testing_support {

/// The bytes of the file at `path`, or "<unreadable>" when it cannot be read.
inline QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

/// Creates or replaces the file at `path` with exactly `bytes`.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace testing_support
