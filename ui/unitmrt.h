#pragma once

#include "core/machine_state.h"
#include "core/memory.h"
#include "demos/demo_state.h"
#include "ui/app_services.h"
#include "ui/file_dialogs.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
class NumberSystemsPage;
class HigherLanguagesPage;
class CodingPage;
} // namespace Ui
class MemoryListView;
class AssemblerPage;
class ProcessorPage;
class ProgramButtons;
class TerminalPage;
namespace demos {
class GatesPage;
class AdderPage;
class BusPage;
} // namespace demos

/// The program's one window: the heading, the eight pages and the bottom bar. It owns the
/// model computer's state and memory, hands them to the page controllers, and runs the
/// steps shared by every page (help caption, file buttons, help message, closing).
class TForm1 : public QWidget {
    Q_OBJECT
public:
    /// Builds the whole window; `services` must outlive it and is not owned.
    explicit TForm1(const AppServices& services, QWidget* parent = nullptr);
    ~TForm1() override;

    /// The model computer's registers, flags and counters.
    core::MachineState& machine() { return m_machine; }
    /// The model computer's memory (the words shown in `lbSpeicher`).
    core::Memory& memory() { return m_memory; }
    /// The shared OpenDialog1 / SaveDialog1 with their current filter and extension.
    FileDialogs& dialogs() { return m_dialogs; }

    /// Page show handlers: run whenever that page becomes the shown page.
    void ts1Show();
    void ts2Show();
    void ts3Show();
    void ts4Show();
    void ts5Show();
    void ts6Show();
    void ts7Show();
    void ts8Show();

    /// "Hilfe"/"Info": the help message of the shown page.
    void bHilfeClick();
    /// "Beenden": closes the window and so ends the program.
    void bEndeClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PageShown(int index);
    void ShowPageCommon(const QString& helpCaption, bool fileButtonsVisible);

    AppServices m_services;
    FileDialogs m_dialogs{m_services};
    core::MachineState m_machine;
    core::Memory m_memory;
    demos::DemoState m_demo;
    std::unique_ptr<Ui::TForm1> m_ui;
    std::unique_ptr<Ui::NumberSystemsPage> m_ts1;
    std::unique_ptr<demos::GatesPage> m_gates;
    std::unique_ptr<demos::AdderPage> m_adder;
    std::unique_ptr<demos::BusPage> m_bus;
    std::unique_ptr<TerminalPage> m_terminal; ///< outlives the processor, which outputs to it
    std::unique_ptr<ProcessorPage> m_processor;
    std::unique_ptr<ProgramButtons> m_programButtons;
    std::unique_ptr<AssemblerPage> m_assembler;
    std::unique_ptr<Ui::HigherLanguagesPage> m_ts7;
    std::unique_ptr<Ui::CodingPage> m_ts8;
    std::unique_ptr<MemoryListView> m_memoryView; ///< let go before the memory it observes
};
