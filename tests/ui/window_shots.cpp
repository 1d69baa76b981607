// Renders the window once per page to PNG files, for looking at the pages as a pupil
// sees them (not a test):  window_shots <output folder>
// Run it with QT_QPA_PLATFORM=offscreen; QT_SCALE_FACTOR=2 shows the pages at 200 %.
#include "support/fake_services.h"
#include "ui/unitmrt.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    testing_support::FakeServices fakes;
    TForm1 window(fakes.services());
    window.show();
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    for (int index = 0; index < pages->count(); ++index) {
        pages->setCurrentIndex(index);
        QApplication::processEvents();
        const QString file = QDir(folder).filePath(QString("ts%1.png").arg(index + 1));
        if (!window.grab().save(file)) {
            qWarning("cannot write %s", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
