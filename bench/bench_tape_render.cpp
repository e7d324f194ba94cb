// Drawing a tape as `ecr-tape render` does, at 1,000, 10,000 and 100,000
// printed items (text lines with a picture and a QR code every 50 lines, a
// cut every 100): the time of the drawing in this process, and the peak
// memory of the ecr-tape program drawing the same file (its own process, so
// that the peak is its own). With ECR_TAPE_BEFORE=PATH the same is measured
// for another ecr-tape (an earlier build), in the same run, for comparison.

#include "TapeFileRender.h"
#include "TapeItem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

ecrtape::TapeItem printedItem(int i) {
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
    return item;
}

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

// A tape file of count items, written once.
QString tapeFile(int count) {
    static QHash<int, QString> made;
    if (made.contains(count))
        return made[count];
    const QString path = scratch().filePath(QStringLiteral("tape-%1.jsonl").arg(count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (int i = 0; i < count; ++i)
        file.write(ecrtape::toJsonLine(printedItem(i)));
    return made[count] = path;
}

// Runs program render FILE OUT and returns its peak resident memory in MB
// and its time in seconds; negative when it failed.
std::pair<double, double> runRender(const QString& program, const QString& tape) {
    const QByteArray exe = QFile::encodeName(program);
    const QByteArray in = QFile::encodeName(tape);
    const QByteArray out = QFile::encodeName(scratch().filePath(QStringLiteral("child.png")));
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        // Its notes (pages written) would break the table.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        execl(exe.constData(), exe.constData(), "render", in.constData(), out.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {-1, -1};
    return {double(usage.ru_maxrss) / 1024.0, double(clock.nsecsElapsed()) / 1e9};
}

void reportProgram(benchmark::State& state, const QString& program, int count) {
    const auto [peak, seconds] = runRender(program, tapeFile(count));
    state.counters["peak_MB"] = peak;
    state.counters["program_s"] = seconds;
    if (peak < 0)
        state.SkipWithError("ecr-tape render failed");
}

QString ecrTape() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../apps/ecr-tape/ecr-tape");
}

// The drawing in this process, and ecr-tape's peak memory on the same file.
void BM_RenderTape(benchmark::State& state) {
    const int count = int(state.range(0));
    const QString tape = tapeFile(count);
    const QString out = scratch().filePath(QStringLiteral("tape.png"));
    for (auto _ : state) {
        if (!ecrtape::renderTapeFile(tape, out).ok)
            state.SkipWithError("render failed");
    }
    state.counters["items"] = count;
    reportProgram(state, ecrTape(), count);
}
BENCHMARK(BM_RenderTape)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// An earlier ecr-tape on the same files, when ECR_TAPE_BEFORE names one. It
// holds the whole roll in memory: 100,000 items are left out.
void BM_RenderTapeBefore(benchmark::State& state) {
    const QString before = qEnvironmentVariable("ECR_TAPE_BEFORE");
    if (before.isEmpty()) {
        state.SkipWithError("ECR_TAPE_BEFORE is not set");
        return;
    }
    for (auto _ : state)
        reportProgram(state, before, int(state.range(0)));
    state.counters["items"] = double(state.range(0));
}
BENCHMARK(BM_RenderTapeBefore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ParseThousandItems(benchmark::State& state) {
    QByteArray file;
    for (int i = 0; i < 1000; ++i)
        file += ecrtape::toJsonLine(printedItem(i));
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
