// `qxbundle build` of generated content (text assets of 16 to 80 KiB, each its own
// bundle named by its path in the layout, about 1 GB at 20,000 files) at 200, 2,000
// and 20,000 files (or the counts given as arguments; `--jobs N` is passed to the
// build), next to the floor of the same work done by plain tools: `tar` of the files
// plus `md5sum` of each. Both run as child processes, in alternating order, 3 rounds
// per size; each ratio is taken within its round. Wall time is what a user waits; the
// processor time (user + system, of all threads) shows beside it what the work costs,
// which a loaded machine disturbs less. The build's peak memory (the child's maximum resident set) is shown
// beside the largest bundle it wrote, and the growth from size to size beside the
// growth of the content, so a build that scales worse than the content shows.
#include "RatioReporter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr size_t kMinFileBytes = 16 << 10, kMaxFileBytes = 80 << 10;

struct ChildRun {
    double seconds = -1;
    double cpuSeconds = 0;
    long peakKiB = 0;
};

ChildRun Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    ChildRun r;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return r;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.peakKiB = usage.ru_maxrss;
        auto sec = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
        r.cpuSeconds = sec(usage.ru_utime) + sec(usage.ru_stime);
    }
    return r;
}

void Generate(const fs::path& content, int files) {
    fs::remove_all(content);
    std::string layout = R"({"bundles": [)";
    std::string body;
    uint64_t x = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return x;
    };
    for (int i = 0; i < files; ++i) {
        const std::string folder = "Assets/G" + std::to_string(i / 100), path = folder + "/f" + std::to_string(i) + ".txt";
        fs::create_directories(content / folder);
        body.resize(kMinFileBytes + next() % (kMaxFileBytes - kMinFileBytes));
        // Text that compresses about as well as real data tables: digits and words.
        for (size_t k = 0; k < body.size(); ++k) body[k] = (k % 64 == 63) ? '\n' : "0123456789 abcdefghij,;"[next() % 23];
        std::ofstream(content / path, std::ios::binary) << body;
        layout += (i ? "," : "") + std::string(R"({"name": "b)") + std::to_string(i) + R"(.bundle", "assets": [")" + path + R"("]})";
    }
    layout += "]}";
    std::ofstream(content / "bundles.json") << layout;
}

uint64_t LargestFile(const fs::path& dir) {
    uint64_t n = 0;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) n = std::max<uint64_t>(n, e.file_size());
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    std::string jobs;  // --jobs N is handed to the build; without it the build uses every core
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--jobs" && i + 1 < argc) jobs = argv[++i];
        else sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) sizes = {200, 2000, 20000};
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const std::string qxbundle = (self.parent_path() / "qxbundle").string();
    if (!fs::exists(qxbundle)) {
        std::fprintf(stderr, "%s is missing: build the qxbundle target too\n", qxbundle.c_str());
        return 1;
    }
    const fs::path root = fs::temp_directory_path() / ("qxbench-content-" + std::to_string(getpid()));
    std::printf("%-8s %9s %9s   %-40s %11s %11s %7s %10s %14s\n", "files", "build s", "floor s", "build / floor (tar + md5sum), paired",
                "build cpu s", "floor cpu s", "cpu x", "peak MiB", "largest bundle");
    double lastBuild = 0;
    int lastFiles = 0;
    bool ok = true;
    for (int files : sizes) {
        const fs::path content = root / "content", out = root / "out";
        Generate(content, files);
        const std::string floorCommand = "tar -cf '" + (root / "floor.tar").string() + "' -C '" + content.string() +
                                         "' Assets && find '" + (content / "Assets").string() + "' -type f -print0 | xargs -0 md5sum";
        std::vector<double> build, floor, ratios, buildCpu, floorCpu;
        long peak = 0;
        for (int round = 0; round < 3; ++round) {
            ChildRun b, f;
            auto runBuild = [&] {
                std::vector<std::string> args{qxbundle, "build", content.string(), out.string()};
                if (!jobs.empty()) args.insert(args.end(), {"--jobs", jobs});
                b = Run(args);
            };
            auto runFloor = [&] { f = Run({"/bin/sh", "-c", floorCommand}); };
            if (round % 2) runBuild(), runFloor();
            else runFloor(), runBuild();
            if (b.seconds < 0 || f.seconds < 0) {
                ok = false;
                continue;
            }
            build.push_back(b.seconds);
            floor.push_back(f.seconds);
            ratios.push_back(b.seconds / f.seconds);
            buildCpu.push_back(b.cpuSeconds);
            floorCpu.push_back(f.cpuSeconds);
            peak = std::max(peak, b.peakKiB);
        }
        if (build.empty()) {
            std::printf("%-8d FAILED\n", files);
            continue;
        }
        const double medianBuild = QXBench::SpreadOf(build).median;
        const double cpuBuild = QXBench::SpreadOf(buildCpu).median, cpuFloor = QXBench::SpreadOf(floorCpu).median;
        std::printf("%-8d %9.2f %9.2f   %-40s %11.2f %11.2f %6.2fx %10.1f %11.1f KiB", files, medianBuild, QXBench::SpreadOf(floor).median,
                    QXBench::SpreadText(QXBench::SpreadOf(ratios)).c_str(), cpuBuild, cpuFloor, cpuBuild / cpuFloor, peak / 1024.0,
                    LargestFile(out / "AssetBundles") / 1024.0);
        if (lastFiles) std::printf("   (%.1fx the files: %.1fx the build time)", double(files) / lastFiles, medianBuild / lastBuild);
        std::printf("\n");
        std::fflush(stdout);
        lastBuild = medianBuild;
        lastFiles = files;
        fs::remove_all(out);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return ok ? 0 : 1;
}
