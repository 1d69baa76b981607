#pragma once

#include "ui/app_services.h"

#include <QString>

#include <optional>

/// The filter and default extension a file dialog has when it is run.
struct FileDialogSettings {
    QString filter;     ///< classic form: "Name|*.EXT|Name2|*.EX2"
    QString defaultExt; ///< e.g. ".MPR"; empty for none
};

/// The window's two shared file dialogs. Their settings live as long as the window:
/// "Lade Prg." and "Speichere Prg." use them as they find them, and the assembler page
/// changes them around its own file actions.
class FileDialogs {
public:
    /// Dialogs run through `services`, which must outlive this object.
    explicit FileDialogs(const AppServices& services) : m_services(services) {}

    FileDialogSettings OpenDialog1{
        QStringLiteral("Maschinenprogramm|*.MPR|Assemblerprogramm|*.ASM"), QString()};
    FileDialogSettings SaveDialog1{
        QStringLiteral("Maschinenprogramm|*.MPR|Assemblerprogramm|*.ASM"), QStringLiteral(".MPR")};

    /// Runs OpenDialog1 with its current settings: the chosen path, or nothing on cancel.
    std::optional<QString> ExecuteOpen() const {
        return m_services.runFileDialog(
            {FileDialogRequest::Kind::Open, OpenDialog1.filter, OpenDialog1.defaultExt});
    }
    /// Runs SaveDialog1 with its current settings: the chosen path, or nothing on cancel.
    std::optional<QString> ExecuteSave() const {
        return m_services.runFileDialog(
            {FileDialogRequest::Kind::Save, SaveDialog1.filter, SaveDialog1.defaultExt});
    }

private:
    const AppServices& m_services;
};
