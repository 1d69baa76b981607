#include "ui/unitmrt.h"

#include "demos/adder_page.h"
#include "demos/bus_page.h"
#include "demos/gates_page.h"
#include "ui/assembler/assembler_page.h"
#include "ui/compact_tab_style.h"
#include "ui/covered_widgets.h"
#include "ui/fonts.h"
#include "ui/form_fonts.h"
#include "ui/guarded.h"
#include "ui/help_messages.h"
#include "ui/inset_captions.h"
#include "ui/memory_list_view.h"
#include "ui/page_ground.h"
#include "ui/processor/processor_page.h"
#include "ui/teaching/teaching_texts.h"
#include "ui/terminal/program_buttons.h"
#include "ui/terminal/terminal_page.h"
#include "ui_ts1.h"
#include "ui_ts7.h"
#include "ui_ts8.h"
#include "ui_unitmrt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStyle>
#include <QTabBar>

TForm1::TForm1(const AppServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_memory(core::Memory::StartupWords()),
      m_ui(std::make_unique<Ui::TForm1>()), m_ts1(std::make_unique<Ui::NumberSystemsPage>()),
      m_ts7(std::make_unique<Ui::HigherLanguagesPage>()),
      m_ts8(std::make_unique<Ui::CodingPage>()) {
    InstallFontSubstitutions();
    // The forms are laid out for the classic 9-point dialog font.
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    m_ui->setupUi(this);
    setFixedSize(1080, 699);
    FitHeading(m_ui->Label1);
    auto* tabStyle = new CompactTabStyle(QApplication::style()->name());
    tabStyle->setParent(m_ui->PageControl);
    m_ui->PageControl->tabBar()->setStyle(tabStyle);
    m_ts1->setupUi(m_ui->ts1);
    m_gates = std::make_unique<demos::GatesPage>(m_ui->ts2);
    m_adder = std::make_unique<demos::AdderPage>(m_ui->ts3, m_machine, m_demo);
    m_bus = std::make_unique<demos::BusPage>(m_ui->ts4, m_machine, m_demo);
    // The calculator terminal comes first: the processor's output instruction writes to it.
    // Its groups cover part of the panel when shown, so they are raised above it.
    m_terminal = std::make_unique<TerminalPage>(m_ui->ts5, m_services, m_memory, m_machine);
    m_processor = std::make_unique<ProcessorPage>(m_ui->ts5, m_machine, m_memory, *m_services.clock,
                                                  m_terminal->port(), m_services);
    // The processor page repaints a few of its widgets every millisecond of a fast run.
    PaintPageGround(m_ui->PageControl, m_ui->ts5);
    m_terminal->SetClockSwitch([this](bool enabled) {
        if (m_processor) {
            m_processor->SetClockEnabled(enabled);
        }
    });
    // The processor page's number boxes are the bus page's number input seen from there.
    connect(m_processor.get(), &ProcessorPage::numberBoxToggled, this,
            [this] { RunGuarded(m_services, [&] { m_bus->cbZChange(); }); });
    connect(m_processor.get(), &ProcessorPage::clearClicked, this,
            [this] { RunGuarded(m_services, [&] { m_bus->bClearClick(); }); });
    m_terminal->RaiseAbovePanel();
    // The calculator display lies over the output device without covering its top and right
    // edge; the output device stays out of sight while the calculator is shown.
    HideWhileCovering(m_ui->ts5->findChild<QWidget*>(QStringLiteral("gbAusgTR")),
                      {m_ui->ts5->findChild<QWidget*>(QStringLiteral("gbAusgabe"))});
    m_programButtons =
        std::make_unique<ProgramButtons>(m_ui->bSpeicherPrg, m_ui->bLadePrg, m_dialogs, m_services,
                                         m_memory, m_machine, *m_terminal, m_processor->run());
    // Keys typed ahead of the calculator program wait for it only while a generator runs.
    m_processor->run().SetGeneratorRunListener(
        [this](bool running) { m_terminal->SetRunInProgress(running); });
    m_assembler = std::make_unique<AssemblerPage>(m_ui->ts6, m_services, m_dialogs);
    m_ts7->setupUi(m_ui->ts7);
    m_ts8->setupUi(m_ui->ts8);
    for (QWidget* textPage : {m_ui->ts1, m_ui->ts6, m_ui->ts7, m_ui->ts8}) {
        UseInsetCaptions(textPage);
    }

    UseFormFonts(this);

    m_memoryView =
        std::make_unique<MemoryListView>(m_memory, m_processor->memoryList(), m_services);
    teaching::FillTeachingTexts(this);

    connect(m_ui->PageControl, &QTabWidget::currentChanged, this,
            [this](int index) { RunGuarded(m_services, [&] { PageShown(index); }); });
    connect(m_ui->bHilfe, &QPushButton::clicked, this,
            [this] { RunGuarded(m_services, [&] { bHilfeClick(); }); });
    connect(m_ui->bEnde, &QPushButton::clicked, this, &TForm1::bEndeClick);

    m_ui->PageControl->setCurrentIndex(0);
    PageShown(0);
}

TForm1::~TForm1() = default;

void TForm1::PageShown(int index) {
    switch (index) {
    case 0:
        ts1Show();
        break;
    case 1:
        ts2Show();
        break;
    case 2:
        ts3Show();
        break;
    case 3:
        ts4Show();
        break;
    case 4:
        ts5Show();
        break;
    case 5:
        ts6Show();
        break;
    case 6:
        ts7Show();
        break;
    case 7:
        ts8Show();
        break;
    default:
        break;
    }
}

void TForm1::ShowPageCommon(const QString& helpCaption, bool fileButtonsVisible) {
    m_ui->bHilfe->setText(helpCaption);
    m_ui->bSpeicherPrg->setVisible(fileButtonsVisible);
    m_ui->bLadePrg->setVisible(fileButtonsVisible);
}

void TForm1::ts1Show() {
    ShowPageCommon(QStringLiteral("Info"), false);
}

void TForm1::ts2Show() {
    ShowPageCommon(QStringLiteral("Hilfe"), false);
    m_gates->ts2Show();
}

void TForm1::ts3Show() {
    ShowPageCommon(QStringLiteral("Hilfe"), false);
}

void TForm1::ts4Show() {
    ShowPageCommon(QStringLiteral("Hilfe"), false);
}

void TForm1::ts5Show() {
    ShowPageCommon(QStringLiteral("Hilfe"), true);
    m_processor->ts5Show();
}

void TForm1::ts6Show() {
    ShowPageCommon(QStringLiteral("Hilfe"), false);
    m_assembler->ts6Show();
}

void TForm1::ts7Show() {
    ShowPageCommon(QStringLiteral("Hilfe"), false);
}

void TForm1::ts8Show() {
    ShowPageCommon(QStringLiteral("Hilfe"), false);
}

void TForm1::bHilfeClick() {
    m_services.showMessage(QMessageBox::Information, HelpMessage(m_ui->PageControl->currentIndex(),
                                                                 m_machine.CalculatorMode));
}

void TForm1::bEndeClick() {
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A changed assembler source is asked about first; a failed save keeps the window.
    bool mayClose = false;
    RunGuarded(m_services, [&] { mayClose = m_assembler->ConfirmSourceSaved(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Every wait in progress returns at once, so a running program never keeps the
    // window from closing.
    m_services.clock->Terminate();
    event->accept();
}
