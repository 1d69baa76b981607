#include "ui/app_services.h"
#include "ui/startup.h"
#include "ui/unitmrt.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PrepareApplication(app);

    const AppServices services = AppServices::desktop();
    TForm1 Form1(services);
    Form1.move(51, 3);
    Form1.show();
    return QApplication::exec();
}
