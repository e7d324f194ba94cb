// The read and write passes of the grid pages, on the emulated register with
// no latency, on the offscreen platform: the library's own time around the
// driver calls the pages make (the calls of one pass are counted too).

#include "EcrEmulator.h"
#include "framework/ProgressWindow.h"
#include "platform/ErrorDisplay.h"
#include "window/WizardWindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace ecr;

namespace {

struct Tab {
    const char* sheet;
    int model;
};

// The grid pages, each on a model that gives it its longest grid.
const Tab Tabs[] = {
    {"TSPasswords", 57},         {"TSDepartments", 14}, {"TSTaxes", 57},
    {"TSTaxesByDepartment", 14}, {"TSDiscount", 57},    {"TSPayment", 57},
};

// A shown wizard window on its tab, read once.
struct Window {
    explicit Window(const Tab& tab)
        : emulator([&] {
            ecremu::Options options;
            options.model = tab.model;
            return options;
        }()) {
        form.prepare(false, EcrDriver(emulator.dispatch()));
        sheet = form.pagesInfo->findChild<QWidget*>(QLatin1String(tab.sheet));
        form.pagesInfo->setCurrentWidget(sheet);
        form.show();
        QCoreApplication::processEvents();
    }

    int methodCalls() const {
        int calls = 0;
        for (const ecremu::CallRecord& record : emulator.log())
            calls += record.kind == ecremu::CallRecord::Method;
        return calls;
    }

    ecremu::Emulator emulator;
    WizardWindow form;
    QWidget* sheet = nullptr;
};

void BM_GridPageRead(benchmark::State& state) {
    const Tab& tab = Tabs[state.range(0)];
    Window w(tab);
    for (auto _ : state) {
        w.emulator.clearLog();
        w.form.invalidatePages(true);
    }
    state.counters["calls"] = w.methodCalls();
    state.SetLabel(tab.sheet);
}

void BM_GridPageWrite(benchmark::State& state) {
    const Tab& tab = Tabs[state.range(0)];
    Window w(tab);
    for (auto _ : state) {
        for (SettingsPage* page : w.form.Pages())
            page->modified = isOnPage(page, w.sheet);
        w.emulator.clearLog();
        w.form.writePages();
    }
    state.counters["calls"] = w.methodCalls();
    state.SetLabel(tab.sheet);
}

// The pages' reads alone, into one progress window that stays open.
void BM_GridPageReadSettings(benchmark::State& state) {
    const Tab& tab = Tabs[state.range(0)];
    Window w(tab);
    auto progress = ProgressWindow::CreateAndShow(&w.form, 0, 1000);
    for (auto _ : state) {
        w.emulator.clearLog();
        for (SettingsPage* page : w.form.Pages()) {
            if (isOnPage(page, w.sheet))
                page->readSettings(*progress);
        }
        progress->setPosition(0);
    }
    state.counters["calls"] = w.methodCalls();
    state.SetLabel(tab.sheet);
}

BENCHMARK(BM_GridPageReadSettings)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPageRead)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPageWrite)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep the remembered tab out of the user's own settings.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    setErrorDisplayHook([](const QString& message) { qFatal("%s", qPrintable(message)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
