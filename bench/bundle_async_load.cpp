// The engine's asynchronous loads alone, without the resource manager: 50 bundles opened
// with LoadFromFileAsync, then 1,000 text assets requested from them with LoadAssetAsync
// at once, frames stepped until all are done, every bundle unloaded; next to reading the
// same 50 bundle files raw.
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleCreateRequest.h"
#include "engine/bundle/AssetBundleRequest.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/core/Debug.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/Player.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kBundles = 50;
// Per bundle: 50 bundles of 20 assets make the 1,000 loads, and at 512 bytes each 512,000 bytes of
// text.
constexpr int kAssets = 20;
constexpr size_t kAssetBytes = 512;
// Filled by main before the benchmarks run; the index is the bundle number, which the asset names
// rely on.
std::vector<std::string> g_Files;
// Borrowed from the unique_ptr in main and set only while that player lives.
Engine::Player* g_Player = nullptr;

std::string AssetName(int b, int a) { return "Assets/B" + std::to_string(b) + "/t" + std::to_string(a) + ".txt"; }

// Each iteration goes through opening, loading and unloading, with the frames stepped here by hand
// because the requests are polled between steps. A bundle or asset that fails ends the benchmark
// with an error instead of a time.
void BM_EngineLoadAsync1000From50Bundles(benchmark::State& state) {
    // Runs on across iterations, which is why the counter at the end divides it by their number.
    int frames = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<Engine::AssetBundleCreateRequest>> opens;
        for (auto& f : g_Files) opens.push_back(Engine::AssetBundle::LoadFromFileAsync(f));
        int opened = 0;
        while (opened < kBundles && frames < 100000) {
            g_Player->Step();
            ++frames;
            // Counted afresh each frame: a request that is done stays in the list, so adding to
            // the old count would count it twice.
            opened = 0;
            for (auto& o : opens) opened += o->IsDone() ? 1 : 0;
        }
        std::vector<std::shared_ptr<Engine::AssetBundleRequest>> loads;
        loads.reserve(kBundles * kAssets);
        int done = 0;
        for (int b = 0; b < kBundles; ++b) {
            // Requests were pushed in the order of g_Files, so opens[b] belongs to bundle b and
            // holds the names built from b.
            auto bundle = opens[static_cast<size_t>(b)]->GetAssetBundle();
            if (!bundle) {
                state.SkipWithError("a bundle did not open");
                return;
            }
            for (int a = 0; a < kAssets; ++a) {
                loads.push_back(bundle->LoadAssetAsync<Engine::TextAsset>(AssetName(b, a)));
                // Only a load that produced an asset counts. One that completes with null leaves
                // the total below 1,000, and the check after the loop reports it. The lambda
                // refers to the local counter, so it must not run after this iteration.
                loads.back()->completed.Add([&done](Engine::AsyncOperation* op) {
                    done += static_cast<Engine::AssetBundleRequest*>(op)->GetAsset() ? 1 : 0;
                });
            }
        }
        while (done < kBundles * kAssets && frames < 100000) {
            g_Player->Step();
            ++frames;
        }
        if (done < kBundles * kAssets) {
            state.SkipWithError("the loads did not finish");
            return;
        }
        // Inside the timed loop, so unloading is part of the figure, and the next iteration has to
        // open the bundles again.
        for (auto& o : opens) o->GetAssetBundle()->Unload(true);
    }
    // For example, 30 frames over 10 iterations give 3 frames per run.
    state.counters["frames_per_run"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_ReadBundleFilesRaw(benchmark::State& state) {
    for (auto _ : state) {
        size_t total = 0;
        // The sizes are summed and handed to DoNotOptimize so that the reads have a result the
        // compiler must keep.
        for (auto& f : g_Files) total += ReadAll(f).size();
        benchmark::DoNotOptimize(total);
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path dir = fs::temp_directory_path() / ("qxbench-bundle-async-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (int b = 0; b < kBundles; ++b) {
        Engine::BundleWriter w;
        // Each asset is one letter repeated, from 'a' for asset 0 to 't' for asset 19.
        for (int a = 0; a < kAssets; ++a)
            w.Add(Engine::BundleEntryType::TextAsset, AssetName(b, a), std::string(kAssetBytes, static_cast<char>('a' + a % 26)));
        std::string bytes = w.Build();
        g_Files.push_back((dir / ("b" + std::to_string(b) + ".bundle")).string());
        std::ofstream(g_Files.back(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    Engine::Debug::SetConsoleEnabled(false);
    Engine::PlayerOptions options;
    options.persistentDataPath = (dir / "data").string();
    auto player = std::make_unique<Engine::Player>(options);
    g_Player = player.get();

    QXBench::Initialize(&argc, argv);
    // UseRealTime makes wall time decide the iteration count. The names here must match those
    // given to the reporter below, which finds its samples by name.
    benchmark::RegisterBenchmark("EngineLoadAsync1000From50Bundles", BM_EngineLoadAsync1000From50Bundles)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("ReadBundleFilesRaw", BM_ReadBundleFilesRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double load = reporter.Median("EngineLoadAsync1000From50Bundles"), raw = reporter.Median("ReadBundleFilesRaw");
    // A median is 0 when a benchmark was filtered out or failed, and then no summary is printed.
    if (load > 0 && raw > 0)
        std::printf("\n50 bundles opened and 1000 assets loaded asynchronously: %.2f ms | the 50 files read raw: %.2f ms | ratio %s\n", load * 1e3,
                    raw * 1e3, QXBench::SpreadText(reporter.Ratio("EngineLoadAsync1000From50Bundles", "ReadBundleFilesRaw")).c_str());
    // Cleared first so that the global does not point at a destroyed player; the directory with
    // the player's data goes last.
    g_Player = nullptr;
    player.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
