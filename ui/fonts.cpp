#include "ui/fonts.h"

#include <QFont>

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
    // The calculator display wants a seven-segment look that can also show its sign.
    QFont::insertSubstitution("MicroSquare", "DSEG14 Classic");
}
