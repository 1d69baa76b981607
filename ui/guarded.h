#pragma once

#include "ui/app_services.h"

#include <exception>

/// Runs one user action; an error it raises (a memory address past the end, a file that
/// cannot be read, an operand that is no number) ends the action and is reported as a
/// critical message. The state reached before the error stays. No exception ever leaves
/// into Qt's event handling.
template <typename Action> void RunGuarded(const AppServices& services, Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        services.showMessage(QMessageBox::Critical, QString::fromUtf8(error.what()));
    } catch (...) {
        services.showMessage(QMessageBox::Critical, QStringLiteral("Unbekannter Fehler"));
    }
}
