// Loading one asset out of a 64 MiB bundle (open, map, read the table, decode one
// 1 MiB entry, unload) against a plain read of the whole bundle file.
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/core/Debug.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/GC.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr int Entries = 64;
constexpr size_t EntrySize = size_t(1) << 20;
std::string g_File;

void BM_PlainRead(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(g_File, std::ios::binary);
        in.seekg(0, std::ios::end);
        std::string bytes(static_cast<size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_LoadOneAsset(benchmark::State& state) {
    for (auto _ : state) {
        auto bundle = Engine::AssetBundle::LoadFromFile(g_File);
        auto text = bundle ? bundle->LoadAsset<Engine::TextAsset>("Assets/Data/blob_33.bytes") : nullptr;
        if (!text || text->GetDataSize() != EntrySize) state.SkipWithError("asset did not load");
        benchmark::DoNotOptimize(text->Data().data());
        bundle->Unload(true);
        Engine::GC::Collect();
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path dir = fs::temp_directory_path() / ("qxbench-bundle-" + std::to_string(getpid()));
    fs::create_directories(dir);
    g_File = (dir / "big.bundle").string();
    {
        Engine::BundleWriter w;
        std::mt19937_64 rng(5);
        for (int i = 0; i < Entries; ++i) {
            std::string blob(EntrySize, '\0');
            for (size_t k = 0; k < blob.size(); k += 8) {
                uint64_t v = rng();
                std::memcpy(blob.data() + k, &v, 8);
            }
            w.Add(Engine::BundleEntryType::TextAsset, "Assets/Data/blob_" + std::to_string(i) + ".bytes", std::move(blob));
        }
        std::string bytes = w.Build();
        std::ofstream(g_File, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::printf("bundle of %d entries: %ju bytes\n", Entries, static_cast<uintmax_t>(fs::file_size(g_File)));

    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("PlainRead_64MiB", BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("LoadOneAsset_64MiB", BM_LoadOneAsset)->Unit(benchmark::kMillisecond)->UseRealTime();
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double plain = reporter.seconds["PlainRead_64MiB"], one = reporter.seconds["LoadOneAsset_64MiB"];
    if (plain > 0 && one > 0)
        std::printf("\nplain read %.3f ms | load one asset %.3f ms | ratio load/plain read = %.3f\n", plain * 1e3, one * 1e3, one / plain);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
