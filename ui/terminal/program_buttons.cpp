#include "ui/terminal/program_buttons.h"

#include "calculator/load_program.h"
#include "calculator/mpr_file.h"
#include "ui/guarded.h"
#include "ui/terminal/terminal_page.h"

#include <QAbstractButton>
#include <QFile>

#include <optional>
#include <string>

namespace {

/// The path as the file functions want it: the file system's own bytes.
std::string FileSystemPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

ProgramButtons::ProgramButtons(QAbstractButton* bSpeicherPrg, QAbstractButton* bLadePrg,
                               FileDialogs& dialogs, const AppServices& services,
                               core::Memory& memory, core::MachineState& state,
                               TerminalPage& terminal, core::RunControl& runControl)
    : m_bSpeicherPrg(bSpeicherPrg), m_bLadePrg(bLadePrg), m_dialogs(dialogs), m_services(services),
      m_memory(memory), m_state(state), m_terminal(terminal), m_runControl(runControl) {
    m_saveConnection = QObject::connect(m_bSpeicherPrg, &QAbstractButton::clicked, m_bSpeicherPrg,
                                        [this] { bSpeicherPrgClick(); });
    m_loadConnection = QObject::connect(m_bLadePrg, &QAbstractButton::clicked, m_bLadePrg,
                                        [this] { bLadePrgClick(); });
}

ProgramButtons::~ProgramButtons() {
    // The buttons belong to the window and may outlive this controller.
    QObject::disconnect(m_saveConnection);
    QObject::disconnect(m_loadConnection);
}

void ProgramButtons::bSpeicherPrgClick() {
    RunGuarded(m_services, [this] {
        const std::optional<QString> path = m_dialogs.ExecuteSave();
        if (!path) {
            return;
        }
        calculator::SaveMachineProgram(FileSystemPath(*path), m_memory.Words());
    });
}

void ProgramButtons::bLadePrgClick() {
    // A running program must not go on with a new memory and reset counters: the run
    // ends at the end of its phase first. The deferred load reports its own errors, as
    // it may run from inside the click on "Takt" that it interrupted.
    RunGuarded(m_services, [this] {
        m_runControl.RunOrDefer([this] { RunGuarded(m_services, [this] { LoadProgram(); }); });
    });
}

void ProgramButtons::LoadProgram() {
    const std::optional<QString> chosen = m_dialogs.ExecuteOpen();
    std::optional<std::string> path;
    if (chosen) {
        path = FileSystemPath(*chosen);
    }
    calculator::FinishLoadProgram(path, m_memory, m_state,
                                  [this](bool on) { m_terminal.SetCalculatorMode(on); });
    m_bLadePrg->window()->repaint();
}
