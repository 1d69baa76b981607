#include "ui/app_services.h"

#include "ui/frame_pacer.h"
#include "ui/message_icons.h"
#include "ui/pumping_clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>

QString ToQtFilter(const QString& classicFilter) {
    const QStringList parts = classicFilter.split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        entries << QString("%1 (%2)").arg(parts[i], patterns);
    }
    return entries.join(";;");
}

namespace {

/// The window a dialog belongs to: the active one, or else the program's visible main
/// window. A dialog needs an owner even when the program is not in the foreground (a
/// run's error message): a box without one stays open after the window has closed and
/// keeps the program running.
QWidget* DialogOwner() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->parentWidget() == nullptr &&
            qobject_cast<QDialog*>(widget) == nullptr) {
            return widget;
        }
    }
    return nullptr;
}

std::optional<QString> RunDesktopFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(DialogOwner());
    dialog.setNameFilter(ToQtFilter(request.filter));
    if (request.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Replacing a file a pupil may need is asked first (Qt's own confirmation).
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    QString suffix = request.defaultExt;
    if (suffix.startsWith('.')) {
        suffix.remove(0, 1);
    }
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

void ShowDesktopMessage(QMessageBox::Icon icon, const QString& text) {
    // Messages use a carriage return as their line break.
    QString shown = text;
    shown.replace("\r\n", "\n").replace('\r', '\n');
    QMessageBox box(icon, QApplication::applicationName(), shown, QMessageBox::Ok, DialogOwner());
    UseDrawnIcon(box, icon);
    box.exec();
}

QMessageBox::StandardButton AskDesktopSaveChanges(const QString& question) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, DialogOwner());
    // The German words are set here, so the question reads right even without Qt's
    // translations installed.
    box.button(QMessageBox::Save)->setText(QStringLiteral("Speichern"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Verwerfen"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // A box closed without an answer (the program ending) loses nothing.
    const QMessageBox::StandardButton answer = box.standardButton(box.clickedButton());
    return answer == QMessageBox::NoButton ? QMessageBox::Cancel : answer;
}

} // namespace

AppServices AppServices::desktop() {
    QCoreApplication* application = QCoreApplication::instance();
    auto* clock = new PumpingClock(application);
    // Fast runs change the window far more often than a screen can show; one pacer serves
    // all windows of the application, however often the services are made.
    if (application->findChild<FramePacer*>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
        new FramePacer(application);
    }
    return AppServices{clock, RunDesktopFileDialog, ShowDesktopMessage, AskDesktopSaveChanges};
}
