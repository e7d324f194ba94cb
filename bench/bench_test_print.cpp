// A whole test print run of the dialog: saving, the blocks (each with its
// mode switch, lines and purpose writes), the progress window and the
// restore, on the emulated register with no latency, on the offscreen
// platform. The emulator's tape grows with every run; it is cleared with a
// fresh emulator every few hundred runs so that it does not weigh on them.

#include "EcrEmulator.h"
#include "framework/ControlHelpers.h"
#include "service/TestPrintDialog.h"
#include "service/TestPrintProfileTree.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

using namespace ecr;

namespace {

constexpr int ModeModel = 47;

// Chooses every value of the named parameters.
void chooseAll(TestPrintDialog& dialog, const QStringList& parameters) {
    QTreeWidgetItem* root = dialog.TVProfile->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) {
        if (parameters.contains(root->child(i)->text(0)))
            ToggleNodeState(root->child(i));
    }
    dialog.updateTestButton();
}

// Quality (15 values) alone, then with font height (2): 15 and 30 blocks.
void BM_TestPrintRun(benchmark::State& state) {
    QStringList parameters = {QStringLiteral("Качество печати")};
    if (state.range(0) == 30)
        parameters << QStringLiteral("Высота шрифта");
    ecremu::Options options;
    options.model = ModeModel;
    auto emulator = std::make_unique<ecremu::Emulator>(options);
    int runs = 0;
    for (auto _ : state) {
        if (++runs % 200 == 0) {
            state.PauseTiming();
            emulator = std::make_unique<ecremu::Emulator>(options);
            state.ResumeTiming();
        }
        TestPrintDialog dialog{EcrDriver(emulator->dispatch())};
        chooseAll(dialog, parameters);
        dialog.printTest();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TestPrintRun)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
