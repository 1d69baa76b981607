#pragma once

#include "core/hold_clock.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

/// The state of OpenDialog1 / SaveDialog1 at the moment it is run.
struct FileDialogRequest {
    enum class Kind { Open, Save } kind;
    QString filter; ///< in the classic form, e.g. "Maschinenprogramm|*.MPR|Assemblerprogramm|*.ASM"
    QString defaultExt; ///< e.g. ".MPR"; empty for none
};

/// What the window needs from the outside world: a clock to hold animated steps, file
/// dialogs and message boxes. The window does not own what it points to; tests pass a
/// virtual clock and scripted dialogs.
struct AppServices {
    core::HoldClock* clock;
    /// Runs a file dialog: the chosen path, or nothing on cancel.
    std::function<std::optional<QString>(const FileDialogRequest&)> runFileDialog;
    /// Shows a modal message: help and information with Information, errors with Critical.
    std::function<void(QMessageBox::Icon, const QString&)> showMessage;
    /// Asks `question` before a changed text would be lost: QMessageBox::Save,
    /// QMessageBox::Discard or QMessageBox::Cancel. Left unset, nothing is asked and the
    /// text is given up, as the classic window does.
    std::function<QMessageBox::StandardButton(const QString&)> askSaveChanges = {};

    /// The desktop's services: the event-pumping clock, QFileDialog (the filter converted
    /// to Qt's form; a save asks before replacing a file), QMessageBox with the single
    /// button OK, and a question box with "Speichern", "Verwerfen" and "Abbrechen". Needs the
    /// QApplication; the clock belongs to it. From then on the application's windows are
    /// drawn at most once per screen refresh (FramePacer).
    static AppServices desktop();
};

/// Turns a classic filter ("Name|*.EXT|Name2|*.EX2") into Qt's ("Name (*.EXT);;Name2 (*.EX2)").
QString ToQtFilter(const QString& classicFilter);
