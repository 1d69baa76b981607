#include "ui/fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

void InstallFontSubstitutions() {
    QFont::insertSubstitution("Segoe UI", "Liberation Sans");
    QFont::insertSubstitution("Microsoft Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Arial Narrow", "Liberation Sans Narrow");
    QFont::insertSubstitution("Courier", "Liberation Mono");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Consolas", "DejaVu Sans Mono");
    QFont::insertSubstitution("Symbol", "DejaVu Sans");
    // The calculator display shows digits as a pocket calculator does: seven segments, with
    // the face's own plus and its one-bar minus as the sign.
    QFont::insertSubstitution("MicroSquare", "DSEG7 Classic");
}

void FitHeading(QLabel* heading) {
    QFont font(QStringLiteral("Consolas"));
    font.setPixelSize(35);
    const int natural = QFontMetrics(font).horizontalAdvance(heading->text());
    if (natural > heading->width()) {
        font.setStretch(std::max(50, heading->width() * 100 / natural));
    }
    heading->setFont(font);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}
