// Loading 1,000 text assets from 50 bundles asynchronously through the resource
// manager (every asset requested at once, frames stepped until all are done, then all
// released so the bundles unload) next to reading the same 50 bundle files raw.
#include "ResourceBenchContent.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kBundles = 50;
constexpr int kAssets = 20;
QXBench::BenchPackage* g_Package = nullptr;

void BM_LoadAsync1000From50Bundles(benchmark::State& state) {
    auto& rm = *g_Package->rm;
    std::vector<std::string> paths;
    for (int b = 0; b < kBundles; ++b)
        for (int a = 0; a < kAssets; ++a) paths.push_back(QXBench::AssetPath(b, a));
    int frames = 0;
    for (auto _ : state) {
        int done = 0;
        std::vector<QXGame::Resource::ResourceManager::Handle<Engine::TextAsset>> handles;
        handles.reserve(paths.size());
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
        for (auto& h : handles) h->Release();
    }
    state.counters["frames_per_load"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

void BM_ReadBundleFilesRaw(benchmark::State& state) {
    // The same files the loads read, no more.
    auto files = g_Package->BundleFiles();
    if (files.size() != static_cast<size_t>(kBundles)) {
        state.SkipWithError("the package does not hold one file per content bundle");
        return;
    }
    for (auto _ : state) {
        size_t total = 0;
        for (auto& f : files) total += QXBench::BenchPackage::ReadAll(f).size();
        benchmark::DoNotOptimize(total);
    }
}

}  // namespace

BENCHMARK(BM_LoadAsync1000From50Bundles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBundleFilesRaw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QXBench::BenchPackage package("load", kBundles, kAssets, 512);
    g_Package = &package;
    QXBench::Initialize(&argc, argv);
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double load = reporter.Median("BM_LoadAsync1000From50Bundles"), raw = reporter.Median("BM_ReadBundleFilesRaw");
    if (load > 0 && raw > 0)
        std::printf("1000 assets from 50 bundles, asynchronous: %.2f ms; the 50 files read raw: %.2f ms; ratio %s\n", load * 1e3, raw * 1e3,
                    QXBench::SpreadText(reporter.Ratio("BM_LoadAsync1000From50Bundles", "BM_ReadBundleFilesRaw")).c_str());
    benchmark::Shutdown();
    g_Package = nullptr;
    return 0;
}
