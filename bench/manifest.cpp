// A bundle manifest of 20,000 records: writing it, reading it back (from the file) and
// tearing the read manifest down, each against a plain read of the same file. The read
// and the tear-down are timed apart: the manifest of one iteration is freed with the
// timer paused before the next read starts.
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/MasterManifest.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace QXGame::Resource;
constexpr int Records = 20000;
// Set by main before the benchmarks run. BM_Serialize writes to a sibling named with ".out", so
// the file the others read never changes.
std::string g_File;

// Each character takes the low four bits of one draw, giving 32 hex digits, the length of an MD5
// in text. The generator is passed by reference so that successive calls go on through its
// sequence.
std::string Hex(std::mt19937_64& rng) {
    static const char* d = "0123456789abcdef";
    std::string s(32, '0');
    for (auto& c : s) c = d[rng() & 15];
    return s;
}

// The fixed seed gives the same records on each call within a run. Names are unique, from
// panel_00000 to panel_19999, and sizes lie between 0 and 64 MiB less one byte.
MasterManifest MakeManifest() {
    MasterManifest m;
    std::mt19937_64 rng(3);
    for (int i = 0; i < Records; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "ui/panels/panel_%05d.bundle", i);
        m.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>(name, static_cast<int64_t>(rng() % (64 << 20)), Hex(rng), Hex(rng)));
    }
    return m;
}

// Seeks to the end for the size, so the string is allocated once and filled by a single read.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void BM_PlainRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadAll(g_File));
}

// The manifest is built before the loop. Opening, truncating and closing the output file belong to
// each timed iteration, because the stream lives inside the loop body.
void BM_Serialize(benchmark::State& state) {
    MasterManifest m = MakeManifest();
    for (auto _ : state) {
        std::ofstream out(g_File + ".out", std::ios::binary | std::ios::trunc);
        BinaryWriter w(out);
        m.Serialize(w);
        w.Flush();
    }
}

void BM_Deserialize(benchmark::State& state) {
    for (auto _ : state) {
        auto m = std::make_unique<MasterManifest>();
        // The file is read inside the timing, so the ratio to BM_PlainRead includes that read
        // itself: 1.0 would mean that parsing costs nothing.
        BinaryReader r(ReadAll(g_File));
        if (!m->Deserialize(r) || m->AssetBundleList.size() != Records) state.SkipWithError("manifest did not read back");
        benchmark::DoNotOptimize(m->AssetBundleMap.size());
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
}

void BM_TearDown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<MasterManifest>();
        BinaryReader r(ReadAll(g_File));
        if (!m->Deserialize(r)) state.SkipWithError("manifest did not read back");
        state.ResumeTiming();
        m.reset();
        // Makes the compiler assume that memory is observed here, so the writes of the tear-down
        // cannot be dropped.
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path dir = fs::temp_directory_path() / ("qxbench-manifest-" + std::to_string(getpid()));
    fs::create_directories(dir);
    g_File = (dir / "MasterManifest").string();
    {
        // The inner scope closes the stream before file_size looks at the file; buffered bytes
        // would otherwise be missing from the printed size.
        MasterManifest m = MakeManifest();
        std::ofstream out(g_File, std::ios::binary);
        BinaryWriter w(out);
        m.Serialize(w);
    }
    std::printf("manifest of %d records: %ju bytes\n", Records, static_cast<uintmax_t>(fs::file_size(g_File)));

    QXBench::Initialize(&argc, argv);
    // The names must match those given to Median and Ratio below. Real time is used because file
    // access also waits outside this process's CPU time.
    benchmark::RegisterBenchmark("PlainRead_20k", BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Serialize_20k", BM_Serialize)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Deserialize_20k", BM_Deserialize)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("TearDown_20k", BM_TearDown)->Unit(benchmark::kMillisecond)->UseRealTime();
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double plain = reporter.Median("PlainRead_20k");
    std::printf("\nplain read of the file: %.3f ms (median)\n", plain * 1e3);
    for (const char* name : {"Serialize_20k", "Deserialize_20k", "TearDown_20k"})
        std::printf("%-16s %8.3f ms   x plain read: %s\n", name, reporter.Median(name) * 1e3,
                    QXBench::SpreadText(reporter.Ratio(name, "PlainRead_20k")).c_str());
    // With an error code, a failed clean-up does not throw after the results are printed.
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
