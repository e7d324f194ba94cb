// WizardShow until its first tab has been read and painted, on the emulated
// register with no latency, on the offscreen platform: warm (the same
// process again and again) and as the first call of a fresh process, where
// fonts and the style are loaded on first use, with nothing remembered and
// with the page area's size remembered by an earlier process. The time ends
// on the tab's painting, seen as it happens; the library's share is the time
// outside the driver's calls.

#include "EcrEmulator.h"
#include "TimedDriver.h"
#include "WizardWatch.h"
#include "ecrwizard/ecr_dispatch.h"
#include "framework/WizardRegistry.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <optional>

using namespace ecr;

namespace {

using Clock = TimedDriver::Clock;

void openOnDiscountTab() {
    WizardRegistry registry;
    if (registry.openKey(WizardFormKey, true))
        registry.writeInteger(QStringLiteral("pagesInfo_ActivePage"), 2);
}

struct FirstTab {
    Clock::duration total{};
    Clock::duration driver{};
    Clock::duration libraryCpu{};
    long calls = 0;
};

// One WizardShow, timed up to the painting of its first tab, read; then closed.
FirstTab showUntilFirstTabPainted(TimedDriver& timed) {
    openOnDiscountTab();
    EcrVariant variant{};
    variant.vt = ECR_VT_DISPATCH;
    variant.u.disp = timed.dispatch();
    FirstTab measured;
    Clock::time_point start;
    const WizardWatch watch([&](WizardWindow* form) {
        measured.total = Clock::now() - start;
        measured.driver = timed.inside;
        measured.libraryCpu = timed.libraryCpu();
        measured.calls = timed.calls;
        form->reject();
    });
    timed.reset();
    start = Clock::now();
    WizardShow(false, 0, &variant);
    return measured;
}

void BM_WizardShowFirstTabReadAndPainted(benchmark::State& state) {
    ecremu::Emulator emulator;
    TimedDriver timed(emulator.dispatch());
    Clock::duration total{};
    Clock::duration driver{};
    Clock::duration libraryCpu{};
    long calls = 0;
    for (auto _ : state) {
        const FirstTab measured = showUntilFirstTabPainted(timed);
        state.SetIterationTime(std::chrono::duration<double>(measured.total).count());
        total += measured.total;
        driver += measured.driver;
        libraryCpu += measured.libraryCpu;
        calls += measured.calls;
    }
    timed.inside = driver;
    timed.calls = calls;
    timed.report(state, total, libraryCpu);
}
BENCHMARK(BM_WizardShowFirstTabReadAndPainted)->Unit(benchmark::kMillisecond)->UseManualTime();

constexpr const char* FirstCallOption = "--first-call";

// The same once in a process of its own, which prints its figures.
int runFirstCall() {
    ecremu::Emulator emulator;
    TimedDriver timed(emulator.dispatch());
    const FirstTab measured = showUntilFirstTabPainted(timed);
    std::printf("%f %f %f\n", std::chrono::duration<double, std::milli>(measured.total).count(),
                std::chrono::duration<double, std::milli>(measured.driver).count(),
                std::chrono::duration<double, std::milli>(measured.libraryCpu).count());
    return 0;
}

// Argument 0: every process on a user's first window, with nothing
// remembered (an empty cache folder each); 1: on a later one, the page area's
// size remembered from an earlier process.
void BM_WizardShowFirstCallInAFreshProcess(benchmark::State& state) {
    const bool remembered = state.range(0) != 0;
    const QTemporaryDir cache;
    const auto start = [&](QProcess& process, const QTemporaryDir& emptyCache) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                           remembered ? cache.path() : emptyCache.path());
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(FirstCallOption)});
    };
    if (remembered) { // an earlier process measures and remembers
        QProcess earlier;
        start(earlier, cache);
        earlier.waitForFinished(60000);
    }
    double libraryMs = 0;
    double libraryCpuMs = 0;
    for (auto _ : state) {
        QProcess process;
        const QTemporaryDir emptyCache;
        start(process, emptyCache);
        if (!process.waitForFinished(60000)) {
            state.SkipWithError("the fresh process did not finish");
            return;
        }
        const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 3) {
            state.SkipWithError("the fresh process printed no figures");
            return;
        }
        const double totalMs = figures[0].toDouble();
        libraryMs += totalMs - figures[1].toDouble();
        libraryCpuMs += figures[2].toDouble();
        state.SetIterationTime(totalMs / 1000);
    }
    state.counters["library_ms"] = libraryMs / double(state.iterations());
    state.counters["library_cpu_ms"] = libraryCpuMs / double(state.iterations());
}
BENCHMARK(BM_WizardShowFirstCallInAFreshProcess)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep the remembered tab out of the user's own settings; a fresh process
    // is given the folder of its parent.
    std::optional<QTemporaryDir> config;
    if (qEnvironmentVariableIsEmpty("ECR_BENCH_CONFIG")) {
        config.emplace();
        qputenv("ECR_BENCH_CONFIG", config->path().toLocal8Bit());
    }
    qputenv("XDG_CONFIG_HOME", qgetenv("ECR_BENCH_CONFIG"));
    // The cache of a fresh process is the one its parent chose for it.
    const bool firstCall = argc > 1 && std::strcmp(argv[1], FirstCallOption) == 0;
    if (!firstCall)
        qputenv("XDG_CACHE_HOME", qgetenv("ECR_BENCH_CONFIG") + "/cache");
    QApplication app(argc, argv);
    if (firstCall)
        return runFirstCall();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
