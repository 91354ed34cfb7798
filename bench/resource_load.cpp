// Loading 1,000 text assets from 50 bundles asynchronously through the resource
// manager (every asset requested at once, frames stepped until all are done, then all
// released so the bundles unload) next to reading the same 50 bundle files raw, with
// the heap allocations per load (all threads, and the main thread alone).
#include "ResourceBenchContent.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_Counting{false};
std::atomic<uint64_t> g_Allocations{0};
std::atomic<uint64_t> g_MainAllocations{0};
// Each thread has its own copy, false until the load benchmark sets it on the thread it runs on,
// so allocations on other threads add to the overall total alone.
thread_local bool t_IsMain = false;

void CountAllocation() {
    if (!g_Counting.load(std::memory_order_relaxed)) return;
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (t_IsMain) g_MainAllocations.fetch_add(1, std::memory_order_relaxed);
}

constexpr int kBundles = 50;
constexpr int kAssets = 20;
QXBench::BenchPackage* g_Package = nullptr;

void BM_LoadAsync1000From50Bundles(benchmark::State& state) {
    auto& rm = *g_Package->rm;
    std::vector<std::string> paths;
    for (int b = 0; b < kBundles; ++b)
        for (int a = 0; a < kAssets; ++a) paths.push_back(QXBench::AssetPath(b, a));
    // Counts across all iterations of a run, so the 100,000 limit below bounds the whole run
    // rather than one batch of loads.
    int frames = 0;
    t_IsMain = true;
    // Both totals keep growing from run to run, so the starting values are taken here, after the
    // path strings are built, and subtracted at the end.
    uint64_t before = g_Allocations.load(), mainBefore = g_MainAllocations.load();
    g_Counting = true;
    for (auto _ : state) {
        int done = 0;
        std::vector<QXGame::Resource::ResourceManager::Handle<Engine::TextAsset>> handles;
        handles.reserve(paths.size());
        // Only a callback with a non-null asset raises done; a single null result would hold it
        // below 1,000 and leave the wait loop to end at the frame limit.
        for (auto& p : paths)
            handles.push_back(rm.LoadTextAssetAsync(p, [&done](const Engine::Ref<Engine::TextAsset>& t) { done += t ? 1 : 0; }));
        while (done < static_cast<int>(paths.size())) {
            g_Package->player->Step();
            ++frames;
            if (frames > 100000) {
                state.SkipWithError("the loads did not finish");
                return;
            }
        }
        // Releasing is part of the timed body, and it leaves the next iteration with no handles
        // held from this one.
        for (auto& h : handles) h->Release();
    }
    g_Counting = false;
    // Three iterations over 1,000 paths make 3,000 loads, so 30,000 allocations would be reported
    // as 10 per load.
    double loads = static_cast<double>(state.iterations()) * static_cast<double>(paths.size());
    state.counters["allocs_per_load"] = static_cast<double>(g_Allocations.load() - before) / loads;
    state.counters["main_allocs_per_load"] = static_cast<double>(g_MainAllocations.load() - mainBefore) / loads;
    // Divided by iterations, not by loads: this is the number of frames a whole batch of 1,000
    // takes.
    state.counters["frames_per_load"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

void BM_ReadBundleFilesRaw(benchmark::State& state) {
    // The same files the loads read, no more.
    auto files = g_Package->BundleFiles();
    // A different file count would make the ratio compare unequal work, so the run is reported as
    // an error instead.
    if (files.size() != static_cast<size_t>(kBundles)) {
        state.SkipWithError("the package does not hold one file per content bundle");
        return;
    }
    for (auto _ : state) {
        size_t total = 0;
        // The sizes are summed and passed to DoNotOptimize so that the reads have a result that
        // counts as used.
        for (auto& f : files) total += QXBench::BenchPackage::ReadAll(f).size();
        benchmark::DoNotOptimize(total);
    }
}

}  // namespace

// Every allocation through operator new is counted while the load loop runs.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // Counting comes before malloc, so a request that then fails is counted too.
    CountAllocation();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t n, std::align_val_t a) {
    CountAllocation();
    size_t align = static_cast<size_t>(a);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc requires: 100 bytes
    // at alignment 64 become (100 + 63) / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

BENCHMARK(BM_LoadAsync1000From50Bundles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBundleFilesRaw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Uses the same bundle and asset counts as the path list in the load benchmark; the two must
    // stay in step.
    QXBench::BenchPackage package("load", kBundles, kAssets, 512);
    g_Package = &package;
    QXBench::Initialize(&argc, argv);
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double load = reporter.Median("BM_LoadAsync1000From50Bundles"), raw = reporter.Median("BM_ReadBundleFilesRaw");
    if (load > 0 && raw > 0)
        std::printf("1000 assets from 50 bundles, asynchronous: %.2f ms; the 50 files read raw: %.2f ms; ratio %s; heap allocations per load: %.2f (main thread %.2f)\n",
                    load * 1e3, raw * 1e3, QXBench::SpreadText(reporter.Ratio("BM_LoadAsync1000From50Bundles", "BM_ReadBundleFilesRaw")).c_str(),
                    reporter.Counter("BM_LoadAsync1000From50Bundles", "allocs_per_load"),
                    reporter.Counter("BM_LoadAsync1000From50Bundles", "main_allocs_per_load"));
    benchmark::Shutdown();
    g_Package = nullptr;
    return 0;
}
