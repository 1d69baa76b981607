// Renders the three demonstration pages to PNG files so that their drawing can be looked
// at without a display: demo_page_shots <output folder>. Not a test; run by hand.
#include "core/machine_state.h"
#include "demos/adder_page.h"
#include "demos/bus_page.h"
#include "demos/demo_state.h"
#include "demos/gates_page.h"
#include "page_test_support.h"
#include "ui/fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

using namespace demos_test;

namespace {

bool Save(QWidget* page, const QDir& folder, const char* file) {
    const QString path = folder.filePath(file);
    if (!page->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    core::MachineState state;
    demos::DemoState demo;

    auto ts2 = NamedPage("ts2");
    demos::GatesPage gates(ts2.get());
    gates.ts2Show();
    for (const char* box : {"cbAndx1", "cbOrx2", "cbNorx1", "cbAeqx1", "cbAeqx2", "cbExcx1"}) {
        Click(ts2.get(), box);
    }

    auto ts3 = NamedPage("ts3");
    demos::AdderPage adder(ts3.get(), state, demo);
    for (const char* box : {"cbA1", "cbA4", "cbA8", "cbB2", "cbB8"}) {
        Click(ts3.get(), box);
    }
    Click(ts3.get(), "btAdd");

    auto ts4 = NamedPage("ts4");
    demos::BusPage bus(ts4.get(), state, demo);
    // 5 into Reg A, 6 into Reg B, their sum 11 on the bus.
    for (const char* step :
         {"cbZ1", "cbZ4", "tbCEKB", "btRegA", "cbZ1", "cbZ2", "btRegB", "btAdd1", "tbCEAusg"}) {
        Click(ts4.get(), step);
    }

    bool ok = Save(ts2.get(), folder, "ts2.png");
    ok = Save(ts3.get(), folder, "ts3.png") && ok;
    ok = Save(ts4.get(), folder, "ts4.png") && ok;
    return ok ? 0 : 1;
}
