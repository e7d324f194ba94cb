// WizardShow until the first tab has been read and the window is usable, on
// the emulated register with no latency, on the offscreen platform.

#include "EcrEmulator.h"
#include "ecrwizard/ecr_dispatch.h"
#include "host/Wizard_Models_2_3_FR.h"
#include "host/framework/ZemRegistry.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

void openOnDiscountTab() {
    TZemRegistry registry;
    if (registry.OpenKey(WizardFormKey, true))
        registry.WriteInteger(QStringLiteral("pagesInfo_ActivePage"), 2);
}

// Closes the wizard as soon as every page of its active tab has been read
// (the other tabs are read only when shown).
void closeWhenRead() {
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<TfrmWizard23fr*>(w);
            if (!form || !form->isVisible() || !form->isEnabled())
                continue;
            QWidget* sheet = form->pagesInfo->currentWidget();
            const bool read = std::none_of(
                form->Pages().begin(), form->Pages().end(),
                [sheet](const TCustomWizardForm* p) { return p->NeedRead && IsOnPage(p, sheet); });
            if (read) {
                timer->deleteLater();
                timer->stop();
                form->reject();
            }
        }
    });
    timer->start();
}

void BM_WizardShowUntilFirstTabRead(benchmark::State& state) {
    openOnDiscountTab();
    ecremu::Emulator emulator;
    EcrVariant variant{};
    variant.vt = ECR_VT_DISPATCH;
    variant.u.disp = emulator.dispatch();
    for (auto _ : state) {
        closeWhenRead();
        WizardShow(false, 0, &variant);
        openOnDiscountTab();
    }
}
BENCHMARK(BM_WizardShowUntilFirstTabRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep the remembered tab out of the user's own settings.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
