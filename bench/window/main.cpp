// The program's figures, one a line as "name: value":
//   platform        the Qt platform the windows are drawn on
//   startup_ms      start of the program's process to its first drawn frame (median of
//                   9 runs; each run is this benchmark started again as a probe that
//                   makes the window exactly as the program does)
//   startup_empty_ms   the same for an empty QMainWindow program of the same size, built
//                   the same way, started alternately with the probe
//   startup_ratio   median over the 9 pairs of program / empty window
//   peak_rss_mb     the peak memory of such a run at its first drawn frame
//   startup_first_page_ms, startup_first_page_ratio
//                   the same for the floor: the window's frame and first page with its two
//                   teaching texts made as the program makes them, without the hidden
//                   pages (first_page_probe.h), against the empty window
//   headless_mips   millions of instructions per second of the processor core without a
//                   window (a count-down loop without output; the best of 5 runs, as a
//                   CPU-bound loop is only ever slowed by other work on the machine)
//   headless_limit_ratio   the limit model (the smallest switch interpreter of the
//                   machine, bench/headless/limit_model.h) / headless_mips, same program
//   load_100k_ms    "Lade Prg." of a 100 000-line machine program into the window
//   limit_*_ms      loading the largest files the window accepts (load_limits_bench.h)
// and, for the start-up program on the processor page of the real window with the real
// clock:
//   gen2_ratio      wall time of a "Taktgenerator II" run / its ideal hold time (129 ms)
//   gen2_ms         that wall time in milliseconds (median of several runs)
//   gen2_cpu_share  process CPU time / wall time over those "Taktgenerator II" runs
//   gen1_cpu_share  process CPU time / wall time during a "Taktgenerator I" run of >= 10 s
//   gen2_holds, gen2_clock_only_ratio
//                   the holds of one such run, and the same holds on the bare clock with
//                   nothing drawn / 129 ms: the share of the clock itself
//   gen2_clock_only_cpu_share
//                   process CPU time / wall time of those bare holds
// The window is drawn offscreen unless QT_QPA_PLATFORM says otherwise.
// "mrt-bench --gen2-probe [rounds]" makes only the generator II runs, again and again
// (10 rounds unless told), and prints gen2_ms and gen2_cpu_share of each round: a run a
// profiler can record without the other figures' work in it.
#include "bench/headless/limit_model.h"
#include "core/headless.h"
#include "first_frame.h"
#include "first_page_probe.h"
#include "load_limits_bench.h"
#include "startup_figures.h"
#include "ui/app_services.h"
#include "ui/startup.h"
#include "ui/unitmrt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace {

/// Hold time of the start-up program under generator II: 129 holds of 1 ms.
constexpr double kIdealGen2Ms = 129.0;
constexpr int kGen2Runs = 7;
constexpr int kGen1Ms = 10500;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/// Handles the window's events for `ms` milliseconds.
void PauseHandlingEvents(int ms) {
    QEventLoop pause;
    QTimer::singleShot(ms, Qt::PreciseTimer, &pause, &QEventLoop::quit);
    pause.exec();
}

/// Forwards to another clock and notes the length of every hold, so that the same holds
/// can be replayed on the bare clock.
class RecordingClock : public core::HoldClock {
public:
    explicit RecordingClock(core::HoldClock& inner) : m_inner(inner) {}
    void WaitPumping(uint32_t ms) override {
        holds.push_back(ms);
        m_inner.WaitPumping(ms);
    }
    void Terminate() override { m_inner.Terminate(); }
    bool Terminated() const override { return m_inner.Terminated(); }
    std::vector<uint32_t> holds;

private:
    core::HoldClock& m_inner;
};

/// The processor page of the real window.
class Host {
public:
    explicit Host(const AppServices& services) : m_window(services) {
        m_window.show();
        m_window.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(4);
        m_page = m_window.findChild<QWidget*>(QStringLiteral("ts5"));
    }

    template <typename T> T* Find(const char* name) const {
        T* child = m_page->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            std::fprintf(stderr, "no component %s\n", name);
            std::exit(2);
        }
        return child;
    }
    void Click(const char* name) const { Find<QAbstractButton>(name)->click(); }

private:
    TForm1 m_window;
    QWidget* m_page = nullptr;
};

/// The median wall time of a generator II run in ms, and the CPU share over all the runs.
std::pair<double, double> Gen2Figures(Host& host) {
    std::vector<double> runs;
    double cpu = 0;
    double wallSeconds = 0;
    for (int run = 0; run < kGen2Runs; ++run) {
        host.Click("bResetStWerk");
        host.Click("rbTaktG1");
        // A pupil's next click comes long after the reset: the run starts from a quiet
        // window and owes nothing to the reset's last hold.
        PauseHandlingEvents(20);
        QElapsedTimer wall;
        const double cpuStart = CpuSeconds();
        wall.start();
        host.Click("bTakt");
        const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        cpu += CpuSeconds() - cpuStart;
        wallSeconds += seconds;
        runs.push_back(seconds * 1e3);
    }
    std::sort(runs.begin(), runs.end());
    return {runs[runs.size() / 2], cpu / wallSeconds};
}

double Gen1CpuShare(Host& host) {
    host.Click("bResetStWerk");
    host.Click("rbTaktG");
    PauseHandlingEvents(20); // as before a generator II run
    double share = 0;
    QElapsedTimer wall;
    double cpuStart = 0;
    // Measured inside the run, then "Stop" ends it after the phase in progress.
    QTimer::singleShot(kGen1Ms, Qt::PreciseTimer, [&] {
        const double cpu = CpuSeconds() - cpuStart;
        share = cpu / (static_cast<double>(wall.nsecsElapsed()) / 1e9);
        host.Click("bStopStWerk");
    });
    wall.start();
    cpuStart = CpuSeconds();
    host.Click("bTakt");
    host.Click("bWeiterStWerk");
    return share;
}

} // namespace

/// The probe run: the program's own start-up, then the first shown frame; prints the peak
/// memory so far and ends.
int StartupProbe(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PrepareApplication(app);
    const AppServices services = AppServices::desktop();
    TForm1 window(services);
    window.move(51, 3);
    return bench::ShowUntilFirstFrame(window);
}

/// Only the generator II runs, `rounds` times, for a profiler.
int Gen2Probe(int argc, char* argv[], int rounds) {
    QApplication app(argc, argv);
    PrepareApplication(app);
    const AppServices services = AppServices::desktop();
    Host host(services);
    QApplication::processEvents();
    for (int round = 0; round < rounds; ++round) {
        const auto [ms, share] = Gen2Figures(host);
        std::printf("gen2_ms: %.1f gen2_cpu_share: %.3f\n", ms, share);
    }
    return 0;
}

/// Millions of instructions per second of the headless processor, and the limit model's
/// speed on the same program divided by it; the best of runs taken alternately.
std::pair<double, double> HeadlessFigures() {
    // B := 1, then A counts down from 15 to 0 again and again.
    const std::vector<std::string> countDown{"0101", "0001", "1000", "0100", "1011", "0011",
                                             "0000", "0101", "1111", "1010", "0011", "0000"};
    constexpr uint64_t kInstructions = 20'000'000;
    constexpr int kRounds = 5;
    std::vector<double> headless;
    std::vector<double> limit;
    for (int round = 0; round < kRounds; ++round) {
        core::MachineState state;
        core::Memory memory(countDown);
        core::HeadlessProcessor processor(state, memory);
        QElapsedTimer wall;
        wall.start();
        const core::HeadlessRunResult result = processor.Run(kInstructions);
        headless.push_back(static_cast<double>(result.instructions) /
                           (static_cast<double>(wall.nsecsElapsed()) / 1e3));

        bench::LimitModel model(countDown);
        wall.restart();
        const uint64_t done = model.Run(kInstructions);
        limit.push_back(static_cast<double>(done) /
                        (static_cast<double>(wall.nsecsElapsed()) / 1e3));
        if (done != kInstructions || result.instructions != kInstructions ||
            model.RegA() != state.RegA || model.ProgramCounter() != state.ProgramCounter) {
            std::fprintf(stderr, "the limit model and the headless processor differ\n");
            std::exit(2);
        }
    }
    const double mips = *std::max_element(headless.begin(), headless.end());
    return {mips, *std::max_element(limit.begin(), limit.end()) / mips};
}

/// "Lade Prg." of a 100 000-line file into the window, dialog answered at once; median ms.
double Load100kMs(const AppServices& desktop) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gross.MPR"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return -1;
    }
    for (int line = 0; line < 100000; ++line) {
        file.write(line % 2 == 0 ? "0101\r\n" : "0011\r\n");
    }
    file.close();
    AppServices services = desktop;
    services.runFileDialog = [&](const FileDialogRequest&) { return std::optional<QString>(path); };
    TForm1 window(services);
    window.show();
    window.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(4);
    QApplication::processEvents();
    auto* load = window.findChild<QAbstractButton*>(QStringLiteral("bLadePrg"));
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer wall;
        wall.start();
        load->click();
        QApplication::processEvents();
        runs.push_back(static_cast<double>(wall.nsecsElapsed()) / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (argc > 1 && std::strcmp(argv[1], "--startup-probe") == 0) {
        return StartupProbe(argc, argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--first-page-probe") == 0) {
        return FirstPageProbe(argc, argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--gen2-probe") == 0) {
        const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
        return Gen2Probe(argc, argv, rounds);
    }
    QApplication app(argc, argv);
    PrepareApplication(app);
    const AppServices desktop = AppServices::desktop();

    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    const StartupFigures startup =
        MeasureStartup(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup-probe")},
                       QStringLiteral(MRT_EMPTY_WINDOW_PROGRAM), 9);
    if (startup.pairs == 0) {
        std::fprintf(stderr, "neither start-up probe drew a frame\n");
        return 2;
    }
    std::printf("startup_ms: %.1f\n", startup.programMs);
    std::printf("startup_empty_ms: %.1f\n", startup.emptyMs);
    std::printf("startup_ratio: %.2f\n", startup.ratio);
    std::printf("peak_rss_mb: %.1f\n", startup.peakMb);
    const StartupFigures firstPage = MeasureStartup(QCoreApplication::applicationFilePath(),
                                                    {QStringLiteral("--first-page-probe")},
                                                    QStringLiteral(MRT_EMPTY_WINDOW_PROGRAM), 9);
    std::printf("startup_first_page_ms: %.1f\n", firstPage.programMs);
    std::printf("startup_first_page_ratio: %.2f\n", firstPage.ratio);
    const auto [mips, limitRatio] = HeadlessFigures();
    std::printf("headless_mips: %.1f\n", mips);
    std::printf("headless_limit_ratio: %.2f\n", limitRatio);
    std::printf("load_100k_ms: %.1f\n", Load100kMs(desktop));
    PrintLoadLimitFigures(desktop);
    std::fflush(stdout);

    double gen2 = 0;
    double gen2Share = 0;
    double gen1 = 0;
    std::vector<uint32_t> holds;
    {
        RecordingClock recording(*desktop.clock);
        AppServices services = desktop;
        services.clock = &recording;
        Host host(services);
        QApplication::processEvents();
        std::tie(gen2, gen2Share) = Gen2Figures(host);
        // The holds of the last run, as the processor asked for them.
        host.Click("bResetStWerk");
        QApplication::processEvents();
        host.Click("rbTaktG1");
        recording.holds.clear();
        host.Click("bTakt");
        holds = recording.holds;
        gen1 = Gen1CpuShare(host);
    }
    std::printf("gen2_ms: %.1f\n", gen2);
    std::printf("gen2_ratio: %.3f\n", gen2 / kIdealGen2Ms);
    std::printf("gen2_cpu_share: %.3f\n", gen2Share);
    std::printf("gen1_cpu_share: %.4f\n", gen1);

    // The same holds on the bare clock, with nothing drawn: what the clock alone costs.
    std::vector<double> bare;
    const double bareCpuStart = CpuSeconds();
    double bareWall = 0;
    for (int run = 0; run < kGen2Runs; ++run) {
        QElapsedTimer wall;
        wall.start();
        for (uint32_t ms : holds) {
            desktop.clock->WaitPumping(ms);
        }
        bare.push_back(static_cast<double>(wall.nsecsElapsed()) / 1e6);
        bareWall += bare.back() / 1e3;
    }
    std::sort(bare.begin(), bare.end());
    std::printf("gen2_holds: %zu\n", holds.size());
    std::printf("gen2_clock_only_ratio: %.3f\n", bare[bare.size() / 2] / kIdealGen2Ms);
    std::printf("gen2_clock_only_cpu_share: %.3f\n", (CpuSeconds() - bareCpuStart) / bareWall);

    return 0;
}
