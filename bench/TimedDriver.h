#pragma once

// A driver that stands in front of another (the emulator) and adds up the
// time spent inside it, so that a benchmark can tell the library's own time
// from the register's. Besides the wall time outside the calls, it adds up
// the thread's processor time outside them: the library's own work, without
// the time the thread waited for a processor on a loaded machine after each
// of the register's sleeps.

#include "ecrwizard/ecr_dispatch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

struct TimedDriver {
    using Clock = std::chrono::steady_clock;

    EcrDispatch base;
    EcrDispatch* inner;
    Clock::duration inside{};
    long calls = 0;
    // The thread's processor time outside the calls, up to the last call.
    Clock::duration outsideCpu{};
    long entries = 0;

    // latencyMs: how long the register behind sleeps in each call; the
    // cost of reading the clock is measured the way the calls see it.
    explicit TimedDriver(EcrDispatch* driver, int latencyMs = 0)
        : base{&table}
        , inner(driver)
        , readingCost(measureReadingCost(latencyMs)) {}

    EcrDispatch* dispatch() { return &base; }
    void reset() {
        inside = {};
        calls = 0;
        outsideCpu = {};
        entries = 0;
        leftAt = threadCpu();
    }
    // The thread's processor time outside the calls since reset(), less
    // what reading that clock around each call took.
    Clock::duration libraryCpu() const {
        return outsideCpu + (threadCpu() - leftAt) - entries * readingCost;
    }

    static Clock::duration threadCpu() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    }
    // The processor time one reading of threadCpu() takes (a system call,
    // about a microsecond on a virtual machine). What each call adds to the
    // time outside is the part of the reading after leaving the call before
    // and the part before entering this one: one whole reading, taken here
    // as the gap between two readings in a row. After a sleep as long as the
    // register's, as in the calls, the first reading finds the caches cold
    // and costs more than one in a tight loop.
    static Clock::duration measureReadingCost(int latencyMs) {
        const int pairs = latencyMs > 0 ? 200 : 2000;
        Clock::duration sum{};
        for (int i = 0; i < pairs; ++i) {
            if (latencyMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(latencyMs));
            const Clock::duration first = threadCpu();
            sum += threadCpu() - first;
        }
        return sum / pairs;
    }
    // The processor time one reading of threadCpu() was measured to take.
    const Clock::duration readingCost;

    // Counters for total, the time the benchmark measured over its
    // iterations: the calls, the library's milliseconds and its share, by
    // the wall clock and by the thread's processor time (libraryCpuTotal).
    void report(benchmark::State& state, Clock::duration total,
                Clock::duration libraryCpuTotal) const {
        const double iterations = double(state.iterations());
        const double totalMs = std::chrono::duration<double, std::milli>(total).count();
        const double driverMs = std::chrono::duration<double, std::milli>(inside).count();
        state.counters["driver_calls"] = double(calls) / iterations;
        state.counters["driver_ms"] = driverMs / iterations;
        state.counters["library_ms"] = (totalMs - driverMs) / iterations;
        state.counters["library_%"] = totalMs > 0 ? 100 * (totalMs - driverMs) / totalMs : 0;
        const double cpuMs = std::chrono::duration<double, std::milli>(libraryCpuTotal).count();
        state.counters["library_cpu_ms"] = cpuMs / iterations;
        state.counters["library_cpu_%"] = totalMs > 0 ? 100 * cpuMs / totalMs : 0;
        state.counters["clock_read_us"] =
            std::chrono::duration<double, std::micro>(readingCost).count();
    }

private:
    static TimedDriver* self(EcrDispatch* d) { return reinterpret_cast<TimedDriver*>(d); }
    static uint32_t addRef(EcrDispatch* d) {
        return self(d)->inner->lpVtbl->AddRef(self(d)->inner);
    }
    static uint32_t release(EcrDispatch* d) {
        return self(d)->inner->lpVtbl->Release(self(d)->inner);
    }
    void enter() {
        outsideCpu += threadCpu() - leftAt;
        ++entries;
    }
    void leave() { leftAt = threadCpu(); }

    static int32_t idOfName(EcrDispatch* d, const char* name, int32_t* id) {
        TimedDriver* t = self(d);
        t->enter();
        const auto start = Clock::now();
        const int32_t result = t->inner->lpVtbl->GetIDOfName(t->inner, name, id);
        t->inside += Clock::now() - start;
        t->leave();
        return result;
    }
    static int32_t invoke(EcrDispatch* d, int32_t id, uint16_t flags, const EcrVariant* arg,
                          EcrVariant* result) {
        TimedDriver* t = self(d);
        t->enter();
        const auto start = Clock::now();
        const int32_t answer = t->inner->lpVtbl->Invoke(t->inner, id, flags, arg, result);
        t->inside += Clock::now() - start;
        t->leave();
        ++t->calls;
        return answer;
    }
    Clock::duration leftAt = threadCpu();
    static constexpr EcrDispatchVtbl table{addRef, release, idOfName, invoke};
};
