#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testing_support {

/// A new temporary folder whose own path holds no capital "TR". Loading a program decides
/// calculator mode from the whole path, and the random part of a temporary folder's name
/// can spell "TR"; in this folder only the names a test chooses decide.
inline std::unique_ptr<QTemporaryDir> FolderWithoutTR() {
    for (;;) {
        auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/mrt-XXXXXX");
        if (!dir->isValid() || !dir->path().contains(QStringLiteral("TR"))) {
            return dir;
        }
    }
}

} // namespace testing_support
