// Drawing a tape of 1,000 printed items (text lines with a picture and a QR
// code every 50 lines, a cut every 100), as `ecr-tape render` does.

#include "TapeItem.h"
#include "TapeRenderer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

QList<ecrtape::TapeItem> thousandItems() {
    QList<ecrtape::TapeItem> items;
    for (int i = 0; i < 1000; ++i) {
        ecrtape::TapeItem item;
        if (i % 100 == 99) {
            item.kind = ecrtape::ItemKind::Cut;
        } else if (i % 50 == 10) {
            item.kind = ecrtape::ItemKind::Barcode;
            item.symbology = QStringLiteral("QR");
            item.data = QStringLiteral("https://example.org/receipt/%1").arg(i);
        } else if (i % 50 == 20) {
            item.kind = ecrtape::ItemKind::Picture;
            item.width = 200;
            item.height = 80;
            item.bits = QByteArray(25 * 80, char(0x5A));
            item.alignment = ecrtape::Alignment::Centre;
        } else {
            item.text = QStringLiteral("Товар %1                          1 x 100,00").arg(i);
        }
        items.append(item);
    }
    return items;
}

void BM_RenderThousandItems(benchmark::State& state) {
    const QList<ecrtape::TapeItem> items = thousandItems();
    for (auto _ : state)
        benchmark::DoNotOptimize(ecrtape::renderTape(items));
}
BENCHMARK(BM_RenderThousandItems)->Unit(benchmark::kMillisecond);

void BM_ParseThousandItems(benchmark::State& state) {
    QByteArray file;
    for (const ecrtape::TapeItem& item : thousandItems())
        file += ecrtape::toJsonLine(item);
    for (auto _ : state)
        benchmark::DoNotOptimize(ecrtape::parseTape(file));
}
BENCHMARK(BM_ParseThousandItems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
