#pragma once

#include "calculator/terminal_view.h"

#include <QString>
#include <QStringList>

#include <array>
#include <string>

/// A terminal view that keeps the captions and enabled states as the window's widgets
/// would, and logs every call in order.
class RecordingView : public calculator::TerminalView {
public:
    std::array<QString, 5> digits{"0", "0", "0", "0", "0"}; ///< bZif1 .. bZif5
    QString sign = "+";
    bool fiveDigitControlsEnabled = false;
    bool clockEnabled = true;
    QStringList log;

    void SetDigitCaption(int position, const std::string& caption) override {
        digits.at(static_cast<size_t>(position - 1)) = QString::fromStdString(caption);
        log << QString("bZif%1=%2").arg(position).arg(QString::fromStdString(caption));
    }
    void SetSignCaption(char sign_) override {
        sign = QString(QChar(sign_));
        log << QString("bVZ=%1").arg(sign);
    }
    void SetFiveDigitControlsEnabled(bool enabled) override {
        fiveDigitControlsEnabled = enabled;
        log << QString("five=%1").arg(enabled);
    }
    void SetClockEnabled(bool enabled) override {
        clockEnabled = enabled;
        log << QString("bTakt=%1").arg(enabled);
    }

    /// The display as read from left to right: bVZ, bZif5 .. bZif1, e.g. "+00012".
    QString Display() const {
        return sign + digits[4] + digits[3] + digits[2] + digits[1] + digits[0];
    }
};
