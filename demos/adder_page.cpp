#include "demos/adder_page.h"

#include "core/alu.h"
#include "core/nibble.h"
#include "ui_ts3.h"
#include "widgets/colours.h"
#include "widgets/diagram_frames.h"
#include "widgets/lamp.h"
#include "widgets/shape.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace demos {

namespace {

constexpr std::array<int32_t, 4> kWeights{1, 2, 4, 8};

} // namespace

AdderPage::AdderPage(QWidget* ts3, core::MachineState& state, DemoState& demo)
    : m_ui(std::make_unique<Ui::ts3>()), m_state(state), m_demo(demo) {
    m_ui->setupUi(ts3);
    widgets::UseDiagramFrames(ts3);
    Ui::ts3& ui = *m_ui;
    m_boxesA = {ui.cbA1, ui.cbA2, ui.cbA4, ui.cbA8};
    m_boxesB = {ui.cbB1, ui.cbB2, ui.cbB4, ui.cbB8};
    m_linesA = {ui.LineA1, ui.LineA2, ui.LineA4, ui.LineA8};
    m_linesB = {ui.LineB1, ui.LineB2, ui.LineB4, ui.LineB8};
    m_sumLines = {ui.LineS1, ui.LineS2, ui.LineS4, ui.LineS8};
    m_sumLamps = {ui.rbAusgabe1, ui.rbAusgabe2, ui.rbAusgabe4, ui.rbAusgabe8};

    for (QRadioButton* lamp : m_sumLamps) {
        MakeLamp(lamp);
    }
    MakeLamp(ui.rbAusgabeUe);
    for (QCheckBox* box : m_boxesA) {
        connect(box, &QCheckBox::toggled, this, &AdderPage::cbAChange);
    }
    for (QCheckBox* box : m_boxesB) {
        connect(box, &QCheckBox::toggled, this, &AdderPage::cbBChange);
    }
    connect(ui.btAdd, &QPushButton::clicked, this, &AdderPage::btAddClick);
    connect(ui.btSub, &QPushButton::clicked, this, &AdderPage::btSubClick);
    connect(ui.btNeu, &QPushButton::clicked, this, &AdderPage::btNeuClick);
}

AdderPage::~AdderPage() = default;

void AdderPage::ts3Show() {
    // Deliberately empty: the page keeps whatever it showed, and Add or Sub pick up the
    // registers as the other pages left them.
}

void AdderPage::ClearResultLines() {
    for (Shape* line : m_sumLines) {
        line->setPenColor(colours::clBlack);
    }
    m_ui->LineSUe->setPenColor(colours::clBlack);
    m_ui->LineAdd->setPenColor(colours::clBlack);
    m_ui->LineSub->setPenColor(colours::clBlack);
}

void AdderPage::ClearAdderLinesA() {
    for (Shape* line : m_linesA) {
        line->setPenColor(colours::clBlack);
    }
    ClearResultLines();
}

void AdderPage::ClearAdderLinesB() {
    for (Shape* line : m_linesB) {
        line->setPenColor(colours::clBlack);
    }
    ClearResultLines();
}

int32_t AdderPage::ReadOperand(const std::array<QCheckBox*, 4>& boxes,
                               const std::array<Shape*, 4>& lines) {
    int32_t value = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->isChecked()) {
            value += kWeights[i];
            lines[i]->setPenColor(colours::clRed);
        }
    }
    return value;
}

void AdderPage::cbAChange() {
    m_state.RegA = 0;
    ClearAdderLinesA();
    m_state.RegA = ReadOperand(m_boxesA, m_linesA);
}

void AdderPage::cbBChange() {
    m_state.RegB = 0;
    ClearAdderLinesB();
    m_state.RegB = ReadOperand(m_boxesB, m_linesB);
}

void AdderPage::ShowCarry(bool carry) {
    m_ui->LineSUe->setPenColor(colours::Level(carry));
    m_ui->rbAusgabeUe->setChecked(carry);
}

void AdderPage::btAddClick() {
    // Every press reaches this handler through the button itself (mouse or keyboard), so
    // the operation line is always marked.
    m_ui->LineAdd->setPenColor(colours::clGreen);
    m_ui->LineSub->setPenColor(colours::clBlack);
    // The registers may hold any 32-bit value a long word gave them; the sum wraps as the
    // processor's ALU wraps it.
    const core::AluOutcome sum = core::RunAlu(core::AluOperation::Add, m_state.RegA, m_state.RegB);
    m_demo.AdderSum = sum.result;
    m_demo.AdderCarry = sum.Carry();
    ShowCarry(m_demo.AdderCarry);
    m_demo.AdderSum = sum.WithoutCarry();
    ShowAdderSum(core::IntToBin4(m_demo.AdderSum), 4);
}

void AdderPage::btSubClick() {
    m_ui->LineAdd->setPenColor(colours::clBlack);
    m_ui->LineSub->setPenColor(colours::clGreen);
    const core::AluOutcome difference =
        core::RunAlu(core::AluOperation::Sub, m_state.RegA, m_state.RegB);
    m_demo.AdderDifference = difference.result;
    m_demo.AdderCarry = difference.Negative();
    ShowCarry(m_demo.AdderCarry);
    // No two's complement: the magnitude is shown and the carry lamp is the sign.
    m_demo.AdderDifference = difference.Magnitude();
    ShowAdderSum(core::IntToBin4(m_demo.AdderDifference), 4);
}

void AdderPage::btNeuClick() {
    m_state.RegA = 0;
    m_state.RegB = 0;
    ClearAdderLinesA();
    ClearAdderLinesB();
    ShowAdderSum("0000", 4);
    // A lit carry lamp over a black carry line would show a carry that is not there.
    m_ui->rbAusgabeUe->setChecked(false);
    // Each box that goes off runs its operand's change handler at once.
    for (QCheckBox* box : m_boxesA) {
        box->setChecked(false);
    }
    for (QCheckBox* box : m_boxesB) {
        box->setChecked(false);
    }
}

void AdderPage::ShowAdderSum(std::string_view bits, int length) {
    const std::string_view shown =
        bits.substr(0, static_cast<std::size_t>(std::clamp<int>(length, 0, int(bits.size()))));
    for (int bit = 0; bit < 4; ++bit) {
        const bool high = core::BitAt(shown, bit) == '1';
        m_sumLines[static_cast<std::size_t>(bit)]->setPenColor(colours::Level(high));
        m_sumLamps[static_cast<std::size_t>(bit)]->setChecked(high);
    }
}

} // namespace demos
