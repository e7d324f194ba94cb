// Every tab of the wizard read and painted in turn, as a user who looks at
// each of them (the first tab once it has been read and painted, then each
// next one as soon as the one before has been painted), on an emulated register of model 14 at no
// latency and at 1 ms a method call (a register on a fast line), on the offscreen platform. Each
// iteration is one WizardShow, closed after the last tab; the library's share
// is the time outside the driver's calls.

#include "EcrEmulator.h"
#include "TimedDriver.h"
#include "WizardWatch.h"
#include "ecrwizard/ecr_dispatch.h"
#include "framework/WizardRegistry.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <utility>

using namespace ecr;

namespace {

using Clock = TimedDriver::Clock;

void openOnFirstTab() {
    WizardRegistry registry;
    if (registry.openKey(WizardFormKey, true))
        registry.writeInteger(QStringLiteral("pagesInfo_ActivePage"), 0);
}

// Selects the next visible tab after the one shown; false after the last.
bool selectNextTab(QTabWidget* tabs) {
    for (int i = tabs->currentIndex() + 1; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i)) {
            tabs->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void BM_EveryTabReadInTurn(benchmark::State& state) {
    ecremu::Options options;
    options.model = 14;
    options.latencyMs = int(state.range(0));
    ecremu::Emulator emulator(options);
    TimedDriver timed(emulator.dispatch(), options.latencyMs);
    EcrVariant variant{};
    variant.vt = ECR_VT_DISPATCH;
    variant.u.disp = timed.dispatch();
    Clock::duration total{};
    Clock::duration driver{};
    Clock::duration libraryCpu{};
    long calls = 0;
    for (auto _ : state) {
        openOnFirstTab();
        Clock::time_point start;
        // Each tab is read as it is selected, then painted; the next one is
        // selected from the event loop.
        std::function<void(WizardWindow*)> next = [&](WizardWindow* form) {
            if (selectNextTab(form->pagesInfo)) {
                form->pagesInfo->currentWidget()->repaint();
                QMetaObject::invokeMethod(
                    form, [&next, form] { next(form); }, Qt::QueuedConnection);
                return;
            }
            const Clock::duration taken = Clock::now() - start;
            state.SetIterationTime(std::chrono::duration<double>(taken).count());
            total += taken;
            driver += timed.inside;
            libraryCpu += timed.libraryCpu();
            calls += timed.calls;
            form->reject();
        };
        bool firstTabShown = false;
        const WizardWatch firstTab([&](WizardWindow* form) {
            if (!std::exchange(firstTabShown, true))
                next(form);
        });
        timed.reset();
        start = Clock::now();
        WizardShow(false, 0, &variant);
    }
    timed.inside = driver;
    timed.calls = calls;
    timed.report(state, total, libraryCpu);
}
BENCHMARK(BM_EveryTabReadInTurn)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep the remembered tab out of the user's own settings.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The page area's measured size too: the first window measures it.
    qputenv("XDG_CACHE_HOME", config.path().toLocal8Bit() + "/cache");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
