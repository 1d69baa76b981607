#pragma once

#include "core/machine_state.h"
#include "core/memory.h"
#include "core/run_control.h"
#include "ui/app_services.h"
#include "ui/file_dialogs.h"

#include <QMetaObject>

class QAbstractButton;
class TerminalPage;

/// The bottom bar's "Speichere Prg." and "Lade Prg.": save the whole memory to an .MPR
/// file and replace it by one, switching the calculator terminal by the file's path.
/// Both use the shared dialogs with whatever filter and extension they have.
class ProgramButtons {
public:
    /// Connects the two buttons to the handlers below. Nothing is owned; everything must
    /// outlive this object.
    ProgramButtons(QAbstractButton* bSpeicherPrg, QAbstractButton* bLadePrg, FileDialogs& dialogs,
                   const AppServices& services, core::Memory& memory, core::MachineState& state,
                   TerminalPage& terminal, core::RunControl& runControl);
    ~ProgramButtons();
    ProgramButtons(const ProgramButtons&) = delete;
    ProgramButtons& operator=(const ProgramButtons&) = delete;

    /// "Speichere Prg.": runs SaveDialog1 and writes every memory word to the chosen file;
    /// nothing on cancel. A file that cannot be written is reported («Unable to create
    /// file "<path>"») and the previous file stays as it was.
    void bSpeicherPrgClick();

    /// "Lade Prg.": runs OpenDialog1; for a chosen path switches the calculator terminal
    /// by the name test and replaces the memory by the file's words; then, also after a
    /// cancel, clears the selection, sets ProgramCounter and CycleStep to 0 and repaints.
    /// A file that cannot be read is reported («Unable to open file "<path>"»); the mode
    /// is then already switched and nothing else has changed. While the processor runs,
    /// the run first ends at the end of its current phase and then the dialog opens.
    void bLadePrgClick();

private:
    void LoadProgram();

    QAbstractButton* m_bSpeicherPrg;
    QAbstractButton* m_bLadePrg;
    FileDialogs& m_dialogs;
    const AppServices& m_services;
    core::Memory& m_memory;
    core::MachineState& m_state;
    TerminalPage& m_terminal;
    core::RunControl& m_runControl;
    QMetaObject::Connection m_saveConnection;
    QMetaObject::Connection m_loadConnection;
};
