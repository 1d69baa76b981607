// Renders the processor page to PNG files for looking at it (not a test):
//   processor_page_shot <output folder> [every ms]
// idle.png is the page as shown; run_<ms>.png are taken every <ms> virtual milliseconds
// (default 1500) while generator I runs the start-up program; end.png after the HLT.
// Run it with QT_QPA_PLATFORM=offscreen; QT_SCALE_FACTOR=2 shows the page at 200 %.
#include "processor_page_fixture.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>

#include <cstdlib>

namespace {

bool Save(QWidget& widget, const QString& file) {
    if (!widget.grab().save(file)) {
        qWarning("cannot write %s", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const uint64_t every = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1500;
    QDir().mkpath(folder.path());

    processor_test::PageFixture f;
    f.page->ts5Show();
    QApplication::processEvents();
    if (!Save(f.window, folder.filePath("idle.png"))) {
        return 1;
    }
    bool ok = true;
    for (uint64_t at = every; at < 70000 && every > 0; at += every) {
        f.fakes.clock().ScheduleAt(at, [&, at] {
            ok =
                Save(f.window, folder.filePath(QString("run_%1.png").arg(at, 5, 10, QChar('0')))) &&
                ok;
        });
    }
    f.Click("rbTaktG");
    f.Click("bTakt");
    QApplication::processEvents();
    ok = Save(f.window, folder.filePath("end.png")) && ok;
    return ok ? 0 : 1;
}
