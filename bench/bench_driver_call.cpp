// The cost of one late-bound driver exchange: a selector put and a method
// call through the driver reference, against the emulator at zero latency.

#include "EcrEmulator.h"
#include "core/EcrDriver.h"

#include <benchmark/benchmark.h>

using namespace ecr;

namespace {

void BM_PutPurposeAndCallGetValue(benchmark::State& state) {
    ecremu::Emulator emulator;
    const EcrDriver driver(emulator.dispatch());
    const QVariant purpose(11);
    for (auto _ : state) {
        driver.put("ValuePurpose", purpose);
        benchmark::DoNotOptimize(driver.call("GetValue"));
    }
}
BENCHMARK(BM_PutPurposeAndCallGetValue);

} // namespace

BENCHMARK_MAIN();
