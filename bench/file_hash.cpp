// GetFileHash against md5sum on the same 256 MiB file (warm page cache for both):
// throughput of each and their ratio, first with many calls in one process, then with
// one call per process, which shows any first-call cost (buffer set-up, first touch of
// its pages) that repetition hides. The one-call side times the call inside a fresh
// process of this program; md5sum is timed as its whole process (its start-up, about a
// millisecond, counts against it, so the figure slightly flatters GetFileHash).
#include "framework/common/Utils.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr size_t FileSize = size_t(256) << 20;
std::string g_File;

// Runs argv, returns its standard output (empty on a failure).
std::string Run(std::vector<std::string> args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "";
}

std::string Md5sum(const std::string& path) { return Run({"/usr/bin/md5sum", path}).substr(0, 32); }

void BM_GetFileHash(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(QXGame::Utils::GetFileHash(g_File));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize));
}

void BM_md5sum(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Md5sum(g_File));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize));
}


// One fresh process per call: the child hashes once and prints the time of that call.
struct OnceRounds {
    std::vector<double> ours, theirs, ratios;
};

OnceRounds HashOncePerProcess(int rounds) {
    OnceRounds r;
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string md5sum = "/usr/bin/md5sum";
    for (int i = 0; i < rounds; ++i) {
        double ours = -1, theirs = -1;
        auto runOurs = [&] {
            std::string out = Run({self, "--hash-once", g_File});
            if (!out.empty()) ours = std::atof(out.c_str() + std::min<size_t>(out.size(), 33));
        };
        auto runTheirs = [&] {
            auto start = std::chrono::steady_clock::now();
            std::string out = Run({md5sum, g_File});
            if (!out.empty()) theirs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        // Alternate which side goes first, so neither always finds the other's cache state.
        if (i % 2) runOurs(), runTheirs();
        else runTheirs(), runOurs();
        if (ours <= 0 || theirs <= 0) continue;
        r.ours.push_back(ours);
        r.theirs.push_back(theirs);
        r.ratios.push_back(theirs / ours);  // throughput of ours over md5sum's
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--hash-once") == 0) {
        auto start = std::chrono::steady_clock::now();
        std::string hash = QXGame::Utils::GetFileHash(argv[2]);
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s %.9f\n", hash.c_str(), t);
        return hash.size() == 32 ? 0 : 1;
    }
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

    QXBench::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("GetFileHash_256MiB", BM_GetFileHash)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
    benchmark::RegisterBenchmark("md5sum_256MiB", BM_md5sum)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double mib = double(FileSize) / (1 << 20);
    double a = reporter.Median("GetFileHash_256MiB"), b = reporter.Median("md5sum_256MiB");
    if (a > 0 && b > 0)
        std::printf("\nmany calls in one process: GetFileHash %.0f MiB/s, md5sum %.0f MiB/s, throughput GetFileHash/md5sum: %s\n", mib / a,
                    mib / b, QXBench::SpreadText(reporter.Ratio("md5sum_256MiB", "GetFileHash_256MiB")).c_str());
    OnceRounds once = HashOncePerProcess(7);
    if (!once.ratios.empty())
        std::printf("one call per process (%zu paired rounds): GetFileHash %.0f MiB/s, md5sum %.0f MiB/s, throughput GetFileHash/md5sum: %s\n",
                    once.ratios.size(), mib / QXBench::SpreadOf(once.ours).median, mib / QXBench::SpreadOf(once.theirs).median,
                    QXBench::SpreadText(QXBench::SpreadOf(once.ratios)).c_str());
    else
        std::printf("one call per process: FAILED to run\n");
    std::error_code ec;
    fs::remove_all(dir, ec);
    return ours == theirs ? 0 : 1;
}
