#pragma once

// A driver that stands in front of another (the emulator) and adds up the
// time spent inside it, so that a benchmark can tell the library's own time
// from the register's.

#include "ecrwizard/ecr_dispatch.h"

#include <benchmark/benchmark.h>

#include <chrono>

struct TimedDriver {
    using Clock = std::chrono::steady_clock;

    EcrDispatch base;
    EcrDispatch* inner;
    Clock::duration inside{};
    long calls = 0;

    explicit TimedDriver(EcrDispatch* driver)
        : base{&table}
        , inner(driver) {}

    EcrDispatch* dispatch() { return &base; }
    void reset() {
        inside = {};
        calls = 0;
    }
    // Counters for total, the time the benchmark measured over its
    // iterations: the calls, the library's milliseconds and its share.
    void report(benchmark::State& state, Clock::duration total) const {
        const double iterations = double(state.iterations());
        const double totalMs = std::chrono::duration<double, std::milli>(total).count();
        const double driverMs = std::chrono::duration<double, std::milli>(inside).count();
        state.counters["driver_calls"] = double(calls) / iterations;
        state.counters["driver_ms"] = driverMs / iterations;
        state.counters["library_ms"] = (totalMs - driverMs) / iterations;
        state.counters["library_%"] = totalMs > 0 ? 100 * (totalMs - driverMs) / totalMs : 0;
    }

private:
    static TimedDriver* self(EcrDispatch* d) { return reinterpret_cast<TimedDriver*>(d); }
    static uint32_t addRef(EcrDispatch* d) {
        return self(d)->inner->lpVtbl->AddRef(self(d)->inner);
    }
    static uint32_t release(EcrDispatch* d) {
        return self(d)->inner->lpVtbl->Release(self(d)->inner);
    }
    static int32_t idOfName(EcrDispatch* d, const char* name, int32_t* id) {
        TimedDriver* t = self(d);
        const auto start = Clock::now();
        const int32_t result = t->inner->lpVtbl->GetIDOfName(t->inner, name, id);
        t->inside += Clock::now() - start;
        return result;
    }
    static int32_t invoke(EcrDispatch* d, int32_t id, uint16_t flags, const EcrVariant* arg,
                          EcrVariant* result) {
        TimedDriver* t = self(d);
        const auto start = Clock::now();
        const int32_t answer = t->inner->lpVtbl->Invoke(t->inner, id, flags, arg, result);
        t->inside += Clock::now() - start;
        ++t->calls;
        return answer;
    }
    static constexpr EcrDispatchVtbl table{addRef, release, idOfName, invoke};
};
