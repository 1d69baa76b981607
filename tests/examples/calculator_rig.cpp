#include "calculator_rig.h"

#include "calculator/load_program.h"

namespace examples_support {

namespace {
const std::string kNoKey = "1111";
} // namespace

CalculatorRig::CalculatorRig(const std::string& mprPath) {
    calculator::FinishLoadProgram(mprPath, memory, state,
                                  [this](bool on) { state.CalculatorMode = on; });
    // "3 St." is selected at start; the keypad leaves the clock enabled for it.
    terminal.rbTR5Change(false);
    clock.SetPump([this] { OnHold(); });
}

bool CalculatorRig::BackInInputLoop() const {
    return state.CycleStep == 1 && state.ProgramCounter == kInputLoopAddress &&
           memory.WordAt(calculator::kKeyCell) == kNoKey;
}

std::vector<KeyOutcome> CalculatorRig::Type(const std::vector<std::string>& keys,
                                            const std::vector<uint64_t>& delays, uint64_t firstAt,
                                            uint64_t keyTimeout) {
    m_keys = keys;
    m_delays = delays;
    m_keyTimeout = keyTimeout;
    m_outcomes.clear();
    m_next = 0;
    m_keyPending = false;
    m_awaitingLoop = false;
    m_clickScheduled = false;
    if (m_keys.empty()) {
        return {};
    }
    clock.ScheduleAt(firstAt, [this] { Click(0); });
    m_clickScheduled = true;
    control.bTaktClick();
    return m_outcomes;
}

void CalculatorRig::Click(size_t index) {
    m_clickScheduled = false;
    KeyOutcome outcome;
    outcome.key = m_keys[index];
    outcome.clickedAt = clock.Now();
    m_outcomes.push_back(outcome);
    m_next = index + 1;
    m_keyPending = true;
    m_awaitingLoop = false;
    terminal.bTastenClick(outcome.key);
}

void CalculatorRig::Finish() {
    control.bStopStWerkClick();
}

void CalculatorRig::OnHold() {
    if (state.StopFlag || m_outcomes.empty()) {
        return;
    }
    KeyOutcome& outcome = m_outcomes.back();
    if (m_keyPending && memory.WordAt(calculator::kKeyCell) == kNoKey) {
        outcome.takenAt = clock.Now();
        outcome.display = view.Text();
        outcome.resultCells.clear();
        for (int cell = 9; cell <= 11; ++cell) {
            outcome.resultCells.push_back(memory.WordAt(cell));
        }
        m_keyPending = false;
        m_awaitingLoop = true;
    }
    if (m_awaitingLoop && BackInInputLoop()) {
        outcome.backInLoopAt = clock.Now();
        m_awaitingLoop = false;
    }
    if ((m_keyPending || m_awaitingLoop) && clock.Now() > outcome.clickedAt + m_keyTimeout) {
        // The program never took the key or never came back: end rather than run on.
        if (m_keyPending) {
            m_outcomes.pop_back();
        }
        Finish();
        return;
    }
    if (m_keyPending || m_clickScheduled || (clickAfterLoop && m_awaitingLoop)) {
        return;
    }
    if (m_next >= m_keys.size()) {
        // The last key: run until the program is back in its loop, then stop.
        if (!m_awaitingLoop) {
            Finish();
        }
        return;
    }
    const uint64_t delay = m_next < m_delays.size() ? m_delays[m_next] : 0;
    const size_t index = m_next;
    if (delay == 0) {
        Click(index);
    } else {
        m_clickScheduled = true;
        clock.ScheduleIn(delay, [this, index] { Click(index); });
    }
}

} // namespace examples_support
