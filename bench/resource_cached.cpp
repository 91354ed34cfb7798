// A request for content that is already held (LoadAssetAsync on a loaded asset, then
// the handle's Release) next to a bare hash-map lookup and counter increment with the
// same key: the time of each, their ratio, and heap allocations per request.
#include "RatioReporter.h"
#include "ResourceBenchContent.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <unordered_map>

namespace {

// Atomic because operator new below can run on any thread. The flag is raised only around the
// request loop, so allocations made by setup and reporting stay out of the count.
std::atomic<bool> g_Counting{false};
std::atomic<uint64_t> g_Allocations{0};

QXBench::BenchPackage* g_Package = nullptr;
const std::string g_Path = QXBench::AssetPath(0, 0);

void BM_HeldRequest(benchmark::State& state) {
    auto& rm = *g_Package->rm;
    // This first handle is kept until after the loop, so releasing the handle taken in each
    // iteration never gives up the last hold on the asset.
    auto hold = rm.LoadTextAssetAsync(g_Path);
    g_Package->player->StepUntil([&] { return hold->IsDone(); }, 100);
    if (!hold->IsDone()) {
        state.SkipWithError("the asset did not load");
        return;
    }
    // The total is not reset between runs, so each run subtracts its own starting value; 3,000 new
    // allocations over 1,000 iterations give 3.0 per request.
    uint64_t before = g_Allocations.load();
    g_Counting = true;
    for (auto _ : state) {
        auto h = rm.LoadTextAssetAsync(g_Path);
        benchmark::DoNotOptimize(h.get());
        h->Release();
    }
    g_Counting = false;
    state.counters["allocs_per_request"] = static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations());
    hold->Release();
}

void BM_BareMapLookup(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    // Index 0 produces the same key as g_Path, so the find below always hits and its result can be
    // dereferenced unchecked.
    for (int i = 0; i < 64; ++i) map[QXBench::AssetPath(i, 0)] = 0;
    const std::string& key = g_Path;
    for (auto _ : state) {
        auto it = map.find(key);
        ++it->second;
        benchmark::DoNotOptimize(it->second);
        // Undoing the increment brings the counter back to 0 after each iteration, so it cannot
        // overflow however many iterations run.
        --it->second;
    }
}

}  // namespace

// Every allocation through operator new is counted while the held-request loop runs.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would read as out of memory, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1, std::memory_order_relaxed);
    size_t align = static_cast<size_t>(a);
    // aligned_alloc wants a size that is a multiple of the alignment: 40 bytes at alignment 32
    // become (40 + 31) / 32 * 32 = 64.
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

BENCHMARK(BM_HeldRequest);
BENCHMARK(BM_BareMapLookup);

int main(int argc, char** argv) {
    QXBench::BenchPackage package("cached", 4, 4, 64);
    // The benchmarks reach the package through this pointer, so it must be set before they run.
    g_Package = &package;
    QXBench::Initialize(&argc, argv);
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double held = reporter.Median("BM_HeldRequest"), bare = reporter.Median("BM_BareMapLookup");
    if (held > 0 && bare > 0)
        std::printf("held request: %.1f ns, bare map lookup + increment: %.1f ns, ratio %s; heap allocations per request: %.2f\n",
                    held * 1e9, bare * 1e9, QXBench::SpreadText(reporter.Ratio("BM_HeldRequest", "BM_BareMapLookup")).c_str(),
                    reporter.Counter("BM_HeldRequest", "allocs_per_request"));
    benchmark::Shutdown();
    g_Package = nullptr;
    return 0;
}
