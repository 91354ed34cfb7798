// GetFileHash against md5sum on the same 256 MiB file (warm page cache for both):
// throughput of each and their ratio.
#include "framework/common/Utils.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr size_t FileSize = size_t(256) << 20;
std::string g_File;

std::string Md5sum(const std::string& path) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const char* argv[] = {"md5sum", path.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "md5sum", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    if (rc != 0) return "";
    int status = 0;
    waitpid(pid, &status, 0);
    return out.substr(0, 32);
}

void BM_GetFileHash(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(QXGame::Utils::GetFileHash(g_File));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize));
}

void BM_md5sum(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Md5sum(g_File));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize));
}

}  // namespace

int main(int argc, char** argv) {
    fs::path dir = fs::temp_directory_path() / ("qxbench-hash-" + std::to_string(getpid()));
    fs::create_directories(dir);
    g_File = (dir / "payload.bin").string();
    {
        std::mt19937_64 rng(7);
        std::ofstream out(g_File, std::ios::binary);
        std::vector<uint64_t> block(1 << 17);
        for (size_t written = 0; written < FileSize; written += block.size() * 8) {
            for (auto& w : block) w = rng();
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
        }
    }
    std::string ours = QXGame::Utils::GetFileHash(g_File);
    std::string theirs = Md5sum(g_File);
    std::printf("GetFileHash %s\nmd5sum      %s\n%s\n", ours.c_str(), theirs.c_str(), ours == theirs ? "hashes agree" : "HASHES DIFFER");

    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("GetFileHash_256MiB", BM_GetFileHash)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
    benchmark::RegisterBenchmark("md5sum_256MiB", BM_md5sum)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double a = reporter.seconds["GetFileHash_256MiB"], b = reporter.seconds["md5sum_256MiB"];
    if (a > 0 && b > 0) {
        double mib = double(FileSize) / (1 << 20);
        std::printf("\nGetFileHash %.0f MiB/s, md5sum %.0f MiB/s, ratio GetFileHash/md5sum throughput = %.3f\n", mib / a, mib / b, b / a);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return ours == theirs ? 0 : 1;
}
