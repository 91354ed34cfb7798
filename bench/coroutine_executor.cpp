// The coroutine executor's pass over 10,000 live routines against a plain loop that
// advances the same enumerators directly, and the allocations per started routine
// once the routine pool is warm (target: none) against a cold pool.
#include "engine/runtime/Time.h"
#include "framework/common/CoroutineExecutor.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

// The replaced operators pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_Counting{false};
std::atomic<long> g_Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using QXGame::Common::CoroutineExecutor;

constexpr int kRoutines = 10000;

// Yields null forever: the cheapest routine there is, so the pass cost is the executor's.
class Forever final : public Engine::IEnumerator {
public:
    bool MoveNext() override {
        ++steps;
        return true;
    }
    const Engine::Yield& Current() const override { return m_None; }
    long steps = 0;

private:
    Engine::Yield m_None;
};

// Ends after a given number of steps; reusable through Rewind so the caller's
// enumerators are not counted as the executor's allocations.
class Countdown final : public Engine::IEnumerator {
public:
    bool MoveNext() override { return m_Left-- > 0; }
    const Engine::Yield& Current() const override { return m_None; }
    void Rewind(int steps) { m_Left = steps; }

private:
    int m_Left = 0;
    Engine::Yield m_None;
};

void BM_ReferenceDirectMoveNext(benchmark::State& state) {
    std::vector<std::shared_ptr<Engine::IEnumerator>> items;
    for (int i = 0; i < kRoutines; ++i) items.push_back(std::make_shared<Forever>());
    for (auto _ : state) {
        for (auto& item : items) benchmark::DoNotOptimize(item->MoveNext());
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
}

void BM_ExecutorPass(benchmark::State& state) {
    CoroutineExecutor executor;
    for (int i = 0; i < kRoutines; ++i) executor.StartCoroutine(std::make_shared<Forever>());
    executor.FixedUpdate();
    for (auto _ : state) executor.FixedUpdate();
    state.SetItemsProcessed(state.iterations() * kRoutines);
}

void BM_ExecutorPassOverRoutines(benchmark::State& state) {
    CoroutineExecutor executor;
    auto body = []() -> Engine::Routine {
        for (;;) co_yield nullptr;
    };
    for (int i = 0; i < kRoutines; ++i) executor.StartCoroutine(body());
    executor.FixedUpdate();
    for (auto _ : state) executor.FixedUpdate();
    state.SetItemsProcessed(state.iterations() * kRoutines);
}

BENCHMARK(BM_ReferenceDirectMoveNext)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExecutorPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExecutorPassOverRoutines)->Unit(benchmark::kMicrosecond);

// Starts kRoutines routines of two steps each, runs them to the end and sweeps them
// back into the pool, counting the allocations of that whole round.
double AllocationsPerStart(CoroutineExecutor& executor, std::vector<std::shared_ptr<Countdown>>& items) {
    for (auto& item : items) item->Rewind(2);
    g_Allocations = 0;
    g_Counting = true;
    for (auto& item : items) executor.StartCoroutine(item);
    for (int pass = 0; pass < 5; ++pass) executor.FixedUpdate();
    g_Counting = false;
    return static_cast<double>(g_Allocations.load()) / kRoutines;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Time::SetFixedDeltaTime(0.02f);
    QXBench::Initialize(&argc, argv);
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // CPU time is the figure to compare on a shared machine; wall time is shown beside it.
    std::printf("\n%-30s %12s %12s %12s   %s\n", "pass over 10,000 live routines", "cpu us/pass", "ns/routine", "wall us/pass",
                "x reference, paired (cpu)");
    for (const char* name : {"BM_ReferenceDirectMoveNext", "BM_ExecutorPass", "BM_ExecutorPassOverRoutines"}) {
        const double t = reporter.Median(name, true);
        std::printf("%-30s %12.1f %12.2f %12.1f   %s\n", name, t * 1e6, t * 1e9 / kRoutines, reporter.Median(name) * 1e6,
                    QXBench::SpreadText(reporter.Ratio(name, "BM_ReferenceDirectMoveNext", true)).c_str());
    }

    std::vector<std::shared_ptr<Countdown>> items;
    for (int i = 0; i < kRoutines; ++i) items.push_back(std::make_shared<Countdown>());
    CoroutineExecutor executor;
    const double cold = AllocationsPerStart(executor, items);
    const double warm = AllocationsPerStart(executor, items);
    const double warmAgain = AllocationsPerStart(executor, items);
    std::printf("\n%-44s %12s\n", "allocations per started routine", "count");
    std::printf("%-44s %12.3f\n", "reference: cold pool (first round)", cold);
    std::printf("%-44s %12.3f   (target 0)\n", "warm pool (second round)", warm);
    std::printf("%-44s %12.3f   (target 0)\n", "warm pool (third round)", warmAgain);
    benchmark::Shutdown();
    return 0;
}
