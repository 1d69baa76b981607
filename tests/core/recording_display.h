#pragma once

#include "core/calculator_port.h"
#include "core/processor_display.h"
#include "support/virtual_clock.h"

#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <string_view>

namespace testing_support {

/// The name a test uses for a colour.
inline QString ColourName(core::Colour colour) {
    switch (colour) {
    case core::Colour::Black:
        return "black";
    case core::Colour::Red:
        return "red";
    case core::Colour::Green:
        return "green";
    case core::Colour::Maroon:
        return "maroon";
    case core::Colour::Navy:
        return "navy";
    case core::Colour::Teal:
        return "teal";
    case core::Colour::MoneyGreen:
        return "moneygreen";
    case core::Colour::SkyBlue:
        return "skyblue";
    case core::Colour::Cream:
        return "cream";
    }
    return QString("#%1").arg(static_cast<uint32_t>(colour), 6, 16, QChar('0'));
}

/// A processor display that logs every call in order, as "element value" (stamped with
/// the virtual time when a clock is given), and keeps the current state of each element
/// by its component name. Line elements of the data bus are named by weight: "Bus1".."Bus8".
class RecordingDisplay : public core::ProcessorDisplay {
public:
    explicit RecordingDisplay(const VirtualClock* clock = nullptr) : m_clock(clock) {}

    QStringList log;                                   ///< every call, in order
    std::map<QString, QString> colours;                ///< element → colour name
    std::map<QString, bool> switches;                  ///< radio buttons, "bTakt.enabled", ...
    std::map<QString, QString> texts;                  ///< captions by label name
    QStringList output;                                ///< lines of mAusgabe
    int decoderFontSize = 0;                           ///< lBefDek's font size (0 = never set)
    int taktHeight = 1;                                ///< LTakt's height in pixels
    bool inputTicks[4] = {false, false, false, false}; ///< cbEZ1, cbEZ2, cbEZ4, cbEZ8
    core::ClockMode mode = core::ClockMode::Einzeltakt;

    /// The colour name of `element`, or "" when it was never set.
    QString Colour(const QString& element) const {
        auto it = colours.find(element);
        return it == colours.end() ? QString() : it->second;
    }
    /// The state of a switch, false when never set.
    bool On(const QString& element) const {
        auto it = switches.find(element);
        return it != switches.end() && it->second;
    }
    /// The caption of a label, "" when never set.
    QString Text(const QString& element) const {
        auto it = texts.find(element);
        return it == texts.end() ? QString() : it->second;
    }
    /// The log entries starting with `prefix` (after the time stamp), without time stamps.
    QStringList LogOf(const QString& prefix) const {
        QStringList result;
        for (const QString& entry : log) {
            const QString bare = Bare(entry);
            if (bare.startsWith(prefix)) {
                result << bare;
            }
        }
        return result;
    }
    /// The whole log without time stamps.
    QStringList BareLog() const { return LogOf(QString()); }
    /// An entry without its time stamp.
    static QString Bare(const QString& entry) {
        return entry.startsWith('@') ? entry.section(' ', 1) : entry;
    }

    void SetAddressLine(int line, core::Colour colour) override {
        Line(QString("LAdr%1").arg(line), colour);
    }
    void ColourDataBit(int bit, core::Colour colour) override {
        Line(QString("Bus%1").arg(1 << bit), colour);
    }
    void SetBusRadio(int bit, bool on) override {
        Switch(QString("rbBusAusg4%1").arg(1 << bit), on);
    }
    void SetAluResultLine(int bit, core::Colour colour) override {
        Line(QString("LErg%1").arg(1 << bit), colour);
    }
    void SetAluFlagLine(core::Flag flag, core::Colour colour) override {
        Line(QString("LErg") + FlagLine(flag), colour);
    }
    void SetFlagRegisterLine(core::Flag flag, core::Colour colour) override {
        Line(QString("LErg") + FlagLine(flag) + "1", colour);
    }
    void SetFlagRadio(core::Flag flag, bool on) override {
        static const char* const names[] = {"rbFlagZero", "rbFlagUe", "rbFlagVZ"};
        Switch(names[static_cast<int>(flag)], on);
    }
    void SetRegisterLine(core::Register reg, int bit, core::Colour colour) override {
        Line(QString(reg == core::Register::A ? "LRA%1" : "LRB%1").arg(1 << bit), colour);
    }
    void SetControlLine(core::ControlLine line, core::Colour colour) override {
        static const char* const names[] = {"LStB1",   "LStB2",  "LSpRW",  "LSpCE",    "LStRegA",
                                            "LStRegB", "LStAdd", "LStSub", "LStRegA1", "LStFlag"};
        Line(names[static_cast<int>(line)], colour);
    }
    void SetClockLine(core::ClockLine line, core::Colour colour) override {
        static const char* const names[] = {"LTakt", "LReset", "LWeiter"};
        Line(names[static_cast<int>(line)], colour);
    }
    void SetTaktLineHeight(int pixels) override {
        taktHeight = pixels;
        Record(QString("LTakt.height %1").arg(pixels));
    }
    void SetBoxFill(core::Box box, core::Colour colour) override {
        static const char* const names[] = {"shMStW", "shBefZaehler", "shBefDek", "shBefReg"};
        Line(names[static_cast<int>(box)], colour);
    }
    void SetMemoryBackground(core::Colour colour) override { Line("lbSpeicher", colour); }

    void SetMicroStepText(std::string_view text) override { Caption("lMSW", text); }
    void SetInstructionRegisterText(std::string_view text) override { Caption("lBefReg", text); }
    void SetDecoderFontSize(int points) override {
        decoderFontSize = points;
        Record(QString("lBefDek.size %1").arg(points));
    }
    void SetDecoderText(std::string_view text) override { Caption("lBefDek", text); }
    void SetProgramCounterText(std::string_view text) override { Caption("lBZ", text); }
    void SetDataBusValueText(std::string_view text) override { Caption("pAusgabe1", text); }
    void SetCarryOutputText(std::string_view text) override { Caption("pAusgUeber", text); }
    void SetRegisterText(core::Register reg, std::string_view text) override {
        Caption(reg == core::Register::A ? "lRegisterA" : "lRegisterB", text);
    }

    void AppendOutputLine(std::string_view line) override {
        output << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        Record("mAusgabe+ '" + output.back() + "'");
    }
    void ClearOutput() override {
        output.clear();
        Record("mAusgabe.clear");
    }
    void SetOutputFlipFlop(int bit, bool on) override {
        Switch(QString("rbBusAusgFF%1").arg(1 << bit), on);
    }

    void ShowInputDevice() override { Switch("gbZahlE.visible", true); }
    void HideInputDevice() override { Switch("gbZahlE.visible", false); }
    bool InputBoxTicked(int bit) const override { return inputTicks[bit]; }
    void UntickInputBoxes() override {
        for (bool& tick : inputTicks) {
            tick = false;
        }
        Record("cbEZ.untick");
    }

    void SetTaktEnabled(bool enabled) override { Switch("bTakt.enabled", enabled); }
    void SetStopVisible(bool visible) override { Switch("bStopStWerk.visible", visible); }
    core::ClockMode SelectedClockMode() const override { return mode; }
    void SelectSingleClock() override {
        mode = core::ClockMode::Einzeltakt;
        Record("rbTaktE.select");
    }

    /// Ticks the input boxes from a value 0..15 (as a user would).
    void TickInput(int value) {
        for (int bit = 0; bit < 4; ++bit) {
            inputTicks[bit] = (value >> bit & 1) != 0;
        }
    }

private:
    static QString FlagLine(core::Flag flag) {
        static const char* const names[] = {"Zero", "Ue", "VZ"};
        return names[static_cast<int>(flag)];
    }
    void Record(const QString& entry) {
        log << (m_clock != nullptr ? QString("@%1 %2").arg(m_clock->Now()).arg(entry) : entry);
    }
    void Line(const QString& name, core::Colour colour) {
        colours[name] = ColourName(colour);
        Record(name + " " + ColourName(colour));
    }
    void Switch(const QString& name, bool on) {
        switches[name] = on;
        Record(name + (on ? " on" : " off"));
    }
    void Caption(const QString& name, std::string_view text) {
        texts[name] = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        Record(name + " '" + texts[name] + "'");
    }

    const VirtualClock* m_clock;
};

/// A calculator port that counts its calls and logs them into a display's log.
class RecordingCalculator : public core::CalculatorPort {
public:
    explicit RecordingCalculator(RecordingDisplay& display) : m_display(display) {}
    int calls = 0;
    void CalculatorOutput() override {
        ++calls;
        m_display.log << "CalculatorOutput";
    }

private:
    RecordingDisplay& m_display;
};

} // namespace testing_support
