#include "ui/app_services.h"
#include "ui/fonts.h"
#include "ui/translations.h"
#include "ui/unitmrt.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin Vers.1.0"));
    // Links the window to its desktop entry and icon in task bars.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.mikrorechentechnik.mrt"));
    InstallFontSubstitutions();
    InstallGermanTranslations(app);

    const AppServices services = AppServices::desktop();
    TForm1 Form1(services);
    Form1.move(51, 3);
    Form1.show();
    return QApplication::exec();
}
