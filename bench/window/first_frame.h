#pragma once

// What every start-up probe does last, the program's as the empty window's: show the
// window, wait until its first frame is drawn, and report the peak memory so far on one
// line "shown <peak KB>". Qt only, so that the empty window needs nothing of the program.

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>

namespace bench {

/// Shows `window` until its first frame is drawn, then prints "shown <peak KB>"; returns the
/// probe's exit code.
inline int ShowUntilFirstFrame(QWidget& window) {
    window.show();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents(); // the first frame is painted
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("shown %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    return 0;
}

} // namespace bench
