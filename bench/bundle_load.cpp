// Loading one asset out of a 64 MiB bundle (open, map, read the table, decode one
// 1 MiB entry, unload) against a raw read of that entry's bytes from the same file
// (open, seek to the entry, read its stored bytes, close): the same bytes moved, so
// the ratio is the cost of the bundle machinery around them.
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/bundle/BundleReader.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/core/Debug.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/GC.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
// 64 entries of 1 MiB give the 64 MiB of content.
constexpr int Entries = 64;
constexpr size_t EntrySize = size_t(1) << 20;
// Must be a name that main writes, so its number has to stay below Entries.
constexpr const char* kAsset = "Assets/Data/blob_33.bytes";
std::string g_File;
uint64_t g_EntryOffset = 0, g_EntryBytes = 0;  // where the entry's stored bytes lie in the file

// Opens and closes the file in each iteration, as the other side also opens its bundle anew. The
// buffer is allocated and zeroed inside the loop too, so that cost is in the raw time.
void BM_RawEntryRead(benchmark::State& state) {
    for (auto _ : state) {
        int fd = open(g_File.c_str(), O_RDONLY | O_CLOEXEC);
        std::string bytes(g_EntryBytes, '\0');
        size_t got = 0;
        while (fd >= 0 && got < bytes.size()) {
            // pread may return less than asked, so the loop continues behind what it has: after
            // 4,096 bytes the next call starts 4,096 further into both file and buffer.
            ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(g_EntryOffset + got));
            // 0 is the end of the file and a negative value an error; either leaves the count
            // short, which the check below reports.
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (fd >= 0) close(fd);
        if (got != g_EntryBytes) state.SkipWithError("entry did not read");
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_LoadOneAsset(benchmark::State& state) {
    for (auto _ : state) {
        auto bundle = Engine::AssetBundle::LoadFromFile(g_File);
        auto text = bundle ? bundle->LoadAsset<Engine::TextAsset>(kAsset) : nullptr;
        // The size check makes sure the whole entry arrived, not merely that some object came
        // back.
        if (!text || text->GetDataSize() != EntrySize) state.SkipWithError("asset did not load");
        benchmark::DoNotOptimize(text->Data().data());
        bundle->Unload(true);
        // Collecting inside the loop puts its cost into the load time and keeps garbage from
        // piling up over the iterations.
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
        // The fixed seed gives the same content on every run. Random bytes hardly compress, so the
        // stored entry stays near 1 MiB whatever the writer does with it.
        std::mt19937_64 rng(5);
        for (int i = 0; i < Entries; ++i) {
            std::string blob(EntrySize, '\0');
            // Eight bytes at a time fit exactly, 131,072 steps to an entry; an EntrySize that is
            // not a multiple of 8 would make the last copy run past the end.
            for (size_t k = 0; k < blob.size(); k += 8) {
                uint64_t v = rng();
                std::memcpy(blob.data() + k, &v, 8);
            }
            w.Add(Engine::BundleEntryType::TextAsset, "Assets/Data/blob_" + std::to_string(i) + ".bytes", std::move(blob));
        }
        std::string bytes = w.Build();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is mapped below.
        std::ofstream(g_File, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    {
        std::string error;
        Engine::BundleReader reader;
        if (!reader.Open(Engine::BundleBytes::MapFile(g_File, error), 0, error)) {
            std::fprintf(stderr, "bundle did not open: %s\n", error.c_str());
            return 1;
        }
        int index = reader.FindMain(kAsset);
        const auto* data = reader.Bytes()->Data();
        uint32_t tableSize = 0;
        // The table's size is read from byte 12 of the header; memcpy avoids an unaligned access.
        std::memcpy(&tableSize, data + 12, 4);
        // Entry offsets count from the end of the table. With a table of 4,000 bytes and an offset
        // of 1,000, the entry starts 5,000 bytes after the header.
        g_EntryOffset = Engine::BundleFormat::kHeaderSize + tableSize + reader.Entries()[static_cast<size_t>(index)].offset;
        // The stored size, not the decoded one, because the raw side reads the bytes as they lie
        // in the file.
        g_EntryBytes = reader.Entries()[static_cast<size_t>(index)].storedSize;
    }
    std::printf("bundle of %d entries: %ju bytes; the entry read: %ju bytes at %ju\n", Entries, static_cast<uintmax_t>(fs::file_size(g_File)),
                static_cast<uintmax_t>(g_EntryBytes), static_cast<uintmax_t>(g_EntryOffset));

    QXBench::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("RawEntryRead_1MiB", BM_RawEntryRead)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("LoadOneAsset_1MiB", BM_LoadOneAsset)->Unit(benchmark::kMillisecond)->UseRealTime();
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double raw = reporter.Median("RawEntryRead_1MiB"), one = reporter.Median("LoadOneAsset_1MiB");
    // Both medians are 0 without successful runs, as when a filter leaves one side out; the
    // comparison is then skipped.
    if (raw > 0 && one > 0)
        std::printf("\nraw read of the entry %.3f ms | load one asset %.3f ms | ratio load/raw read: %s\n", raw * 1e3, one * 1e3,
                    QXBench::SpreadText(reporter.Ratio("LoadOneAsset_1MiB", "RawEntryRead_1MiB")).c_str());
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
