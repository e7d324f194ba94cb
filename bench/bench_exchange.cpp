// A full export and a full import against the emulated register, at no
// latency and at 1 ms per method call (a register on a fast line), as the
// settings window runs them: with the progress window, on the offscreen
// platform, and the export once more without a progress window, as the
// exchange tool runs it when its output is not a terminal. Besides the time,
// each reports how much of it is the library's own: the time outside the
// driver's calls, measured by a driver that stands in front of the emulator
// and times every call into it. Last, the progress window's own cost.

#include "EcrEmulator.h"
#include "TimedDriver.h"
#include "core/EcrDriver.h"
#include "core/IniFile.h"
#include "exchange/ExchangeWindows.h"
#include "framework/ProgressWindow.h"
#include "settings/ExchangeFile.h"
#include "settings/ExportSettings.h"
#include "settings/ImportSettings.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

using namespace ecr;

namespace {

using Clock = TimedDriver::Clock;

// A register of model 56 with two pictures of a hundred rows.
void addPictures(const EcrDriver& driver) {
    driver.put("RecordType", PictureRecordType);
    for (int width : {384, 256}) {
        driver.call("BeginAdd");
        driver.put("OutboundStream", QStringLiteral("PICTURE;%1;100").arg(width));
        driver.call("SetRecord");
        const QString row = QString::fromLatin1(QByteArray(width / 8, '\x5A').toHex().toUpper());
        for (int y = 0; y < 100; ++y) {
            driver.put("OutboundStream", row);
            driver.call("SetRecord");
        }
        driver.call("EndAdd");
    }
    driver.call("ClearOutput");
}

ecremu::Options optionsWithLatency(int ms) {
    ecremu::Options options;
    options.model = 56;
    options.latencyMs = ms;
    return options;
}

// A register with its pictures and a full export of it to import.
struct Setup {
    explicit Setup(int latencyMs)
        : emulator(optionsWithLatency(latencyMs))
        , timed(emulator.dispatch(), latencyMs)
        , driver(&timed.base) {
        addPictures(EcrDriver(emulator.dispatch()));
        selection.everythingSelected = true;
        path = dir.filePath(QStringLiteral("bench.xch"));
        ExchangeProgressWindow progress;
        writeSettingsFile(driver, path, selection, progress);
        timed.reset();
    }
    void report(benchmark::State& state, Clock::duration total) const {
        timed.report(state, total, timed.libraryCpu());
    }

    ecremu::Emulator emulator;
    TimedDriver timed;
    EcrDriver driver;
    QTemporaryDir dir;
    QString path;
    SettingsSelection selection;
};

void BM_ExportEverything(benchmark::State& state) {
    Setup setup(int(state.range(0)));
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        ExchangeProgressWindow progress;
        writeSettingsFile(setup.driver, setup.path, setup.selection, progress);
        total += Clock::now() - start;
    }
    setup.report(state, total);
}
BENCHMARK(BM_ExportEverything)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// The exchange tool's case when its output is not a terminal: no progress shown.
struct NoProgress : ExchangeProgress {
    void begin(const QString&, int) override {}
    void step() override {}
};

void BM_ExportEverythingWithoutWindow(benchmark::State& state) {
    Setup setup(int(state.range(0)));
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        NoProgress progress;
        writeSettingsFile(setup.driver, setup.path, setup.selection, progress);
        total += Clock::now() - start;
    }
    setup.report(state, total);
}
BENCHMARK(BM_ExportEverythingWithoutWindow)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

void BM_ImportEverything(benchmark::State& state) {
    Setup setup(int(state.range(0)));
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const ImportPlan plan = readImportPlan(IniFile::load(setup.path));
        ExchangeProgressWindow progress;
        writeImportPlan(setup.driver, plan, progress);
        total += Clock::now() - start;
    }
    setup.report(state, total);
}
BENCHMARK(BM_ImportEverything)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// The progress window alone, for an exchange that lasts: made, shown with
// its status and bar, and destroyed. The benchmark's processor time is the
// window's whole cost to an exchange that needs it; the wait before it is
// due is spent asleep, as an exchange spends it in the register.
void BM_ExchangeWindowShown(benchmark::State& state) {
    const auto showOnce = [] {
        ExchangeProgressWindow progress;
        progress.begin(QStringLiteral("Экспорт настроек"), ExportStepCount);
        progress.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(ProgressWindow::ShowDelayMs));
        progress.step();
    };
    showOnce(); // what a process pays once: fonts, the style's first paintings
    for (auto _ : state)
        showOnce();
}
BENCHMARK(BM_ExchangeWindowShown)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
