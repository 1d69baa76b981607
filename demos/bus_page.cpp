#include "demos/bus_page.h"

#include "core/alu.h"
#include "core/nibble.h"
#include "ui_ts4.h"
#include "widgets/colours.h"
#include "widgets/diagram_frames.h"
#include "widgets/lamp.h"
#include "widgets/shape.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace demos {

namespace {

constexpr std::array<int32_t, 4> kWeights{1, 2, 4, 8};

/// Position of a bit weight in the four-element tables, or -1 for no weight.
int IndexOfWeight(int weight) {
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        if (kWeights[i] == weight) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

BusPage::BusPage(QWidget* ts4, core::MachineState& state, DemoState& demo)
    : m_ui(std::make_unique<Ui::ts4>()), m_state(state), m_demo(demo) {
    m_ui->setupUi(ts4);
    widgets::UseDiagramFrames(ts4);
    Ui::ts4& ui = *m_ui;
    // Segments in the order they are coloured: bus line, branch into Reg A, branch into
    // Reg B, tap down, then (as dots) the junctions; then the tap, branch and dot of Reg A'.
    m_nets = {{
        {{ui.LineBus1, ui.LineZ1, ui.LineZ11, ui.LineZ12, ui.LineS11, ui.LineS12},
         {ui.LineZ13, ui.LineZ14, ui.LineS13},
         ui.rbBusAusg1},
        {{ui.LineBus2, ui.LineZ2, ui.LineZ21, ui.LineZ22, ui.LineS21, ui.LineS22},
         {ui.LineZ23, ui.LineZ24, ui.LineS23},
         ui.rbBusAusg2},
        {{ui.LineBus4, ui.LineZ4, ui.LineZ41, ui.LineZ42, ui.LineS41, ui.LineS42},
         {ui.LineZ43, ui.LineZ44, ui.LineS43},
         ui.rbBusAusg4},
        {{ui.LineBus8, ui.LineZ8, ui.LineZ81, ui.LineZ82, ui.LineS81, ui.LineS82},
         {ui.LineZ83, ui.LineZ84, ui.LineS83},
         ui.rbBusAusg8},
    }};
    m_numberBoxes = {ui.cbZ1, ui.cbZ2, ui.cbZ4, ui.cbZ8};
    m_regALines = {ui.LineRA1, ui.LineRA2, ui.LineRA4, ui.LineRA8};
    m_regBLines = {ui.LineRB1, ui.LineRB2, ui.LineRB4, ui.LineRB8};
    m_resultLines = {ui.LineErg1, ui.LineErg2, ui.LineErg4, ui.LineErg8};

    for (const BusNet& net : m_nets) {
        MakeLamp(net.lamp);
    }
    MakeLamp(ui.rbAusgabeUe1);
    for (QCheckBox* box : m_numberBoxes) {
        connect(box, &QCheckBox::toggled, this, &BusPage::cbZChange);
    }
    connect(ui.bClear, &QPushButton::clicked, this, &BusPage::bClearClick);
    connect(ui.tbCEKB, &QPushButton::toggled, this, &BusPage::tbCEKBChange);
    connect(ui.btRegA, &QPushButton::toggled, this, &BusPage::btRegAChange);
    connect(ui.btRegB, &QPushButton::toggled, this, &BusPage::btRegBChange);
    connect(ui.btAdd1, &QPushButton::clicked, this, &BusPage::btAdd1Click);
    connect(ui.btSub1, &QPushButton::clicked, this, &BusPage::btSub1Click);
    connect(ui.tbCEAusg, &QPushButton::toggled, this, &BusPage::tbCEAusgChange);
    connect(ui.bReset, &QPushButton::clicked, this, &BusPage::bResetClick);
}

BusPage::~BusPage() = default;

void BusPage::ts4Show() {
    // Deliberately empty: the page keeps its state while other pages are shown.
}

// --- display operations -------------------------------------------------------------

void BusPage::ColourBusBit(int weight, const QColor& colour) {
    const int index = IndexOfWeight(weight);
    if (index < 0) {
        return;
    }
    const BusNet& net = m_nets[static_cast<std::size_t>(index)];
    for (Shape* line : net.lines) {
        line->setPenColor(colour);
    }
    for (Shape* dot : net.dots) {
        dot->setPenColor(colour);
        dot->setBrushColor(colour);
    }
}

void BusPage::ShowBus(std::string_view bits, int32_t value) {
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        const bool high = core::BitAt(bits, static_cast<int>(i)) == '1';
        ColourBusBit(kWeights[i], colours::Level(high));
        m_nets[i].lamp->setChecked(high);
    }
    m_ui->pAusgabe->setText(QString::number(value));
}

void BusPage::ClearBus(bool keepCarry) {
    ShowBus("0000", 0);
    if (!keepCarry) {
        ShowCarry(false, "");
    }
}

void BusPage::ClearControlLines() {
    for (Shape* line : {m_ui->LineAdd1, m_ui->LineSub1, m_ui->LineRegA1, m_ui->LineRegA2,
                        m_ui->LineRegA3, m_ui->LineRegB, m_ui->LineClear, m_ui->LineCEKB}) {
        line->setPenColor(colours::clBlack);
    }
}

void BusPage::ShowAluLines(std::string_view bits) {
    for (std::size_t i = 0; i < m_resultLines.size(); ++i) {
        m_resultLines[i]->setPenColor(
            colours::Level(core::BitAt(bits, static_cast<int>(i)) == '1'));
    }
}

void BusPage::LoadRegisterLines(const std::array<Shape*, 4>& lines) {
    // A register's lines show what the bus lamps show at the moment it loads.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i]->setPenColor(colours::Level(m_nets[i].lamp->isChecked()));
    }
}

void BusPage::ShowCarry(bool carry, const char* text) {
    m_ui->LineSUe1->setPenColor(colours::Level(carry));
    m_ui->rbAusgabeUe1->setChecked(carry);
    m_ui->pUebertrag->setText(QString::fromUtf8(text));
}

// --- handlers -------------------------------------------------------------------------

void BusPage::cbZChange() {
    m_demo.InputNumber = 0;
    ClearBus(false);
    for (std::size_t i = 0; i < m_numberBoxes.size(); ++i) {
        if (m_numberBoxes[i]->isChecked()) {
            m_demo.InputNumber += kWeights[i];
        }
    }
    m_demo.InputBits = core::IntToBin4(m_demo.InputNumber);
    if (m_ui->tbCEKB->isChecked()) {
        ShowBus(m_demo.InputBits, m_demo.InputNumber);
        m_state.DataBus = m_demo.InputNumber;
    } else if (m_ui->tbCEAusg->isChecked()) {
        // The result still drives the bus: keep showing what DataBus holds, so that a
        // register loaded now gets lines that agree with its value.
        ShowBus(m_demo.AluBits, m_state.AluResult);
    }
}

void BusPage::bClearClick() {
    m_demo.InputNumber = 0;
    for (QCheckBox* box : m_numberBoxes) {
        box->setChecked(false);
    }
}

void BusPage::tbCEKBChange() {
    if (m_ui->tbCEKB->isChecked()) {
        m_ui->tbCEAusg->setChecked(false);
        ClearBus(m_demo.AdderCarry);
        m_ui->LineCEKB->setPenColor(colours::clGreen);
        m_state.DataBus = m_demo.InputNumber;
        ShowBus(m_demo.InputBits, m_demo.InputNumber);
    } else {
        m_ui->LineCEKB->setPenColor(colours::clBlack);
        ClearBus(m_demo.AdderCarry);
        m_state.DataBus = 0;
    }
}

void BusPage::btRegAChange() {
    const QColor colour = m_ui->btRegA->isChecked() ? colours::clGreen : colours::clBlack;
    for (Shape* line : {m_ui->LineRegA1, m_ui->LineRegA2, m_ui->LineRegA3}) {
        line->setPenColor(colour);
    }
    if (m_ui->btRegA->isChecked()) {
        m_state.RegA = m_state.DataBus;
        m_ui->lRegA->setText(QString::number(m_state.RegA));
        LoadRegisterLines(m_regALines);
    }
}

void BusPage::btRegBChange() {
    const bool down = m_ui->btRegB->isChecked();
    m_ui->LineRegB->setPenColor(down ? colours::clGreen : colours::clBlack);
    if (down) {
        m_state.RegB = m_state.DataBus;
        m_ui->lRegB->setText(QString::number(m_state.RegB));
        LoadRegisterLines(m_regBLines);
    }
}

void BusPage::btAdd1Click() {
    m_ui->LineAdd1->setPenColor(colours::clGreen);
    m_ui->LineSub1->setPenColor(colours::clBlack);
    // The registers may hold any 32-bit value a long word gave them; the sum wraps as the
    // processor's ALU wraps it.
    const core::AluOutcome sum = core::RunAlu(core::AluOperation::Add, m_state.RegA, m_state.RegB);
    m_demo.AdderSum = sum.result;
    m_demo.AdderCarry = sum.Carry();
    ShowCarry(sum.Carry(), sum.Carry() ? "16" : "");
    m_demo.AdderSum = sum.WithoutCarry();
    FinishOperation(m_demo.AdderSum);
}

void BusPage::btSub1Click() {
    m_ui->LineAdd1->setPenColor(colours::clBlack);
    m_ui->LineSub1->setPenColor(colours::clGreen);
    const core::AluOutcome difference =
        core::RunAlu(core::AluOperation::Sub, m_state.RegA, m_state.RegB);
    m_demo.AdderDifference = difference.result;
    m_demo.AdderCarry = difference.Negative();
    ShowCarry(difference.Negative(), difference.Negative() ? "-" : "");
    m_demo.AdderDifference = difference.Magnitude();
    FinishOperation(m_demo.AdderDifference);
}

void BusPage::FinishOperation(int32_t result) {
    m_demo.AluBits = core::IntToBin4(result);
    m_state.AluResult = result;
    ShowAluLines(m_demo.AluBits);
    if (m_ui->tbCEAusg->isChecked()) {
        PutResultOnBus();
    }
}

void BusPage::PutResultOnBus() {
    // The processor writes AluResult too; the bus bits follow the value it holds so
    // that the lamps and pAusgabe never disagree.
    m_demo.AluBits = core::IntToBin4(m_state.AluResult);
    ClearBus(m_demo.AdderCarry);
    m_ui->LineCEAusg->setPenColor(colours::clGreen);
    ShowBus(m_demo.AluBits, m_state.AluResult);
    if (m_ui->cbAkku->isChecked()) {
        // The result flows back into Reg A; "R. A" itself is not pressed.
        m_state.RegA = m_state.AluResult;
        m_ui->lRegA->setText(QString::number(m_state.RegA));
        LoadRegisterLines(m_regALines);
    }
    m_state.DataBus = m_state.AluResult;
}

void BusPage::tbCEAusgChange() {
    if (m_ui->tbCEAusg->isChecked()) {
        m_ui->tbCEKB->setChecked(false);
        PutResultOnBus();
    } else {
        m_state.DataBus = 0;
        m_ui->LineCEAusg->setPenColor(colours::clBlack);
        ClearBus(m_demo.AdderCarry);
    }
}

void BusPage::bResetClick() {
    m_state.DataBus = 0;
    m_state.RegA = 0;
    m_state.RegB = 0;
    m_demo.AdderSum = 0;
    m_demo.AdderDifference = 0;
    m_state.AluResult = 0;
    m_demo.InputBits = "0000";
    m_demo.AluBits = "0000";
    m_demo.AdderCarry = false;
    ClearBus(false);
    ClearControlLines();
    for (Shape* line : m_regALines) {
        line->setPenColor(colours::clBlack);
    }
    for (Shape* line : m_regBLines) {
        line->setPenColor(colours::clBlack);
    }
    ShowAluLines("0000");
    m_ui->lRegA->clear();
    m_ui->lRegB->clear();
    // Each control that changes runs its own handler, nested, before the next one.
    for (QCheckBox* box : m_numberBoxes) {
        box->setChecked(false);
    }
    m_ui->tbCEAusg->setChecked(false);
    m_ui->tbCEKB->setChecked(false);
    m_ui->btRegA->setChecked(false);
    m_ui->btRegB->setChecked(false);
    m_ui->cbAkku->setChecked(false);
}

} // namespace demos
