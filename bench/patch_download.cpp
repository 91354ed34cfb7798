// A full bundle download by the patcher next to curl and aria2c fetching the same URLs
// from the same server on 127.0.0.1 in the same run: 2,000 bundles of 32 KiB and 20 of
// 32 MiB, 20 transfers at once. The patcher runs twice: frames unthrottled, and at 60
// frames per second (a pool slot turns over at most once per frame). Then the time of
// BuildAssetUpdateList over a 20,000-bundle manifest next to the bare table lookups.
// The server runs in a child process, so the patcher's peak memory is its own.
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/net/Md5Hasher.h"
#include "framework/config/PatchSetting.h"
#include "framework/patch/Patcher.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/MasterManifest.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/ResourceManagerImp_AB.h"
#include "tools/qxbundle/ManifestSigner.h"
#include "tools/qxbundle/ReleaseStatementWriter.h"
#include "tools/qxserve/ContentServer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using QXGame::Patch::PatchMsg;
using QXGame::Patch::Patcher;

struct Bundle {
    std::string name, hash, md5;
    int64_t size;
};

void WriteFile(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
}

std::string Bytes(size_t n, uint64_t seed) {
    std::string s(n, '\0');
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (size_t i = 0; i + 8 <= n; i += 8) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        std::memcpy(&s[i], &x, 8);
    }
    return s;
}

std::string Serialize(QXGame::Resource::MasterManifest& m) {
    std::ostringstream out;
    QXGame::Resource::BinaryWriter w(out);
    m.Serialize(w);
    w.Flush();
    return out.str();
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

long RssKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

double Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double t = Seconds(start, Clock::now());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1;
}

uint64_t FolderBytes(const fs::path& dir) {
    uint64_t n = 0;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file()) n += e.file_size();
    return n;
}

struct PatchRun {
    double seconds = 0;
    long peakRssKiB = 0;
    long baseRssKiB = 0;
    int frames = 0;
    bool ok = false;
};

// One patcher run into a fresh data folder: the check, then the timed download.
PatchRun RunPatcher(const fs::path& root, const std::string& tag, int port, const std::string& publicKey, bool sixtyFps) {
    Engine::PlayerOptions o;
    o.packagePath = (root / "package").string();
    o.persistentDataPath = (root / ("data-" + tag)).string();
    fs::create_directories(o.packagePath);
    PatchRun run;
    {
        Engine::Player player(o);
        QXGame::Config::PatchSetting::Instance().ResCDNBaseURL = "http://127.0.0.1:" + std::to_string(port);
        QXGame::Config::PatchSetting::Instance().ManifestPublicKey = publicKey;
        QXGame::Resource::ResourceManager::Instance().PreInit();
        Patcher::Instance().PreInit();
        auto host = Engine::GameObject::Create("host")->AddComponent<Engine::ScriptComponent>();
        std::vector<PatchMsg> msgs;
        auto record = [&](PatchMsg m) { msgs.push_back(m); };
        auto step = [&](std::shared_ptr<Engine::Coroutine> co, bool timed) {
            const double dt = 1.0 / 60.0;
            auto next = Clock::now();
            while (!co->IsDone()) {
                player.Step(dt);
                if (timed) {
                    ++run.frames;
                    if ((run.frames & 15) == 0) run.peakRssKiB = std::max(run.peakRssKiB, RssKiB());
                }
                if (sixtyFps) {
                    next += std::chrono::microseconds(16667);
                    std::this_thread::sleep_until(next);
                }
            }
        };
        step(host->StartCoroutine(Patcher::Instance().StartPatch(record, false)), false);
        if (msgs.empty() || msgs.back() != PatchMsg::PatchUpdate) {
            std::fprintf(stderr, "patcher: the check ended without PatchUpdate\n");
            return run;
        }
        run.baseRssKiB = RssKiB();
        auto start = Clock::now();
        step(host->StartCoroutine(Patcher::Instance().DownloadAssetBundles(host, record)), true);
        run.seconds = Seconds(start, Clock::now());
        run.peakRssKiB = std::max(run.peakRssKiB, RssKiB());
        run.ok = msgs.back() == PatchMsg::UpToDate;
    }
    fs::remove_all(root / ("data-" + tag));
    return run;
}

void BenchUpdateList(const fs::path& root) {
    constexpr int N = 20000;
    QXGame::Resource::MasterManifest m;
    std::string md5Table;
    QXGame::Resource::AssetBundleMD5 packaged;
    std::vector<Bundle> list;
    for (int i = 0; i < N; ++i) {
        Bundle b{"ui/panel_" + std::to_string(i) + ".bundle", std::to_string(i * 7919), Bytes(32, i).substr(0, 0), 1000 + i};
        Engine::Md5Hasher h;
        h.Update(b.name.data(), b.name.size());
        b.md5 = h.HexDigest();
        m.AddAssetBundleLoader(std::make_shared<QXGame::Resource::AssetBundleLoader>(b.name, b.size, b.md5, b.hash));
        if (i % 2 == 0) packaged.Set(b.name, b.md5);  // half already in the package
        list.push_back(b);
    }
    std::string bytes = Serialize(m);
    std::ostringstream t;
    QXGame::Resource::BinaryWriter w(t);
    packaged.Serialize(w);
    w.Flush();
    WriteFile(root / "package20k/StreamingAssets/AssetBundleMD5", t.str());

    Engine::PlayerOptions o;
    o.packagePath = (root / "package20k").string();
    o.persistentDataPath = (root / "data20k").string();
    Engine::Player player(o);
    QXGame::Resource::ResourceManager::Instance().PreInit();
    auto* imp = QXGame::Resource::ResourceManagerImp_AB::Instance();
    auto loadStart = Clock::now();
    bool loaded = imp && imp->LoadManifestFromMemory(bytes);
    double loadSeconds = Seconds(loadStart, Clock::now());
    auto host = Engine::GameObject::Create("host")->AddComponent<Engine::ScriptComponent>();
    PatchMsg last = PatchMsg::None;
    auto start = Clock::now();
    auto co = host->StartCoroutine(Patcher::Instance().BuildAssetUpdateList(nullptr, [&](PatchMsg msg) { last = msg; }, false));
    int frames = 0;
    while (!co->IsDone()) {
        player.Step(1.0 / 60.0);
        ++frames;
    }
    double buildSeconds = Seconds(start, Clock::now());

    // Reference: the same decisions as bare hash-map lookups over the same records.
    std::unordered_map<std::string, std::string> pack, local;
    for (auto& [k, v] : packaged.Pairs().Pairs()) pack.emplace(k, v);
    auto refStart = Clock::now();
    int64_t size = 0;
    int count = 0;
    for (auto& b : list) {
        auto l = local.find(b.name);
        if (l != local.end() && l->second == b.md5) continue;
        auto p = pack.find(b.name);
        if (p != pack.end() && p->second == b.md5) continue;
        size += b.size;
        ++count;
    }
    double refSeconds = Seconds(refStart, Clock::now());
    std::printf("\nBuildAssetUpdateList, %d bundles (half packaged, nothing downloaded): %.1f ms over %d frames (message %s, %d queued)\n", N,
                buildSeconds * 1e3, frames, QXGame::Patch::PatchMsgName(last).c_str(), Patcher::Instance().UpdateCount());
    std::printf("  bare lookups of the same decisions: %.2f ms (%d queued, %lld bytes)   ratio %.1fx\n", refSeconds * 1e3, count,
                static_cast<long long>(size), buildSeconds / refSeconds);
    std::printf("  reading the manifest (LoadManifestFromMemory, %zu bytes): %.1f ms, %s\n", bytes.size(), loadSeconds * 1e3, loaded ? "ok" : "FAILED");
}

}  // namespace

int main(int argc, char** argv) {
    int smallCount = 2000, largeCount = 20;
    size_t smallSize = 32 << 10, largeSize = size_t(32) << 20;
    if (argc > 2) smallCount = std::atoi(argv[1]), largeCount = std::atoi(argv[2]);
    fs::path root = fs::temp_directory_path() / ("qxbench-patch-" + std::to_string(getpid()));
    fs::path site = root / "site";
    fs::path remote = site / "Ravenhold/debug/Android";

    // Content and its signed manifest, before any thread exists (the server is forked).
    std::string keyFile = (root / "key").string();
    fs::create_directories(root);
    std::string publicKey = QXTools::ManifestSigner::GenerateKey(keyFile);
    QXGame::Resource::MasterManifest manifest;
    std::vector<Bundle> bundles;
    uint64_t total = 0;
    for (int i = 0; i < smallCount + largeCount; ++i) {
        bool large = i >= smallCount;
        Bundle b{(large ? "large_" : "small_") + std::to_string(i) + ".bundle", "", "", 0};
        std::string body = Bytes(large ? largeSize : smallSize, i + 1);
        Engine::Md5Hasher h;
        h.Update(body.data(), body.size());
        b.md5 = h.HexDigest();
        b.hash = b.md5.substr(0, 8);
        b.size = static_cast<int64_t>(body.size());
        total += body.size();
        WriteFile(remote / "AssetBundles" / QXGame::Resource::InsertBundleHash(b.name, b.hash), body);
        manifest.AddAssetBundleLoader(std::make_shared<QXGame::Resource::AssetBundleLoader>(b.name, b.size, b.md5, b.hash));
        bundles.push_back(b);
    }
    std::string manifestBytes = Serialize(manifest);
    WriteFile(remote / "MasterManifest", manifestBytes);
    WriteFile(remote / "MasterManifest.sig", QXTools::ReleaseStatementWriter::Write(keyFile, {"2", 1, "Ravenhold", "debug", "Android"}, manifestBytes));
    WriteFile(site / "Ravenhold/pl/WhiteList.json", "[]");
    WriteFile(site / "Ravenhold/pl/patch.plist", "");  // filled in once the port is known

    int toParent[2], toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0) return 1;
    pid_t child = fork();
    if (child == 0) {
        close(toParent[0]);
        close(toChild[1]);
        QXServe::ContentServer server(site);
        int port = server.Start("127.0.0.1", 0, 128, 5) ? server.Port() : -1;
        if (write(toParent[1], &port, sizeof port) != sizeof port) _exit(1);
        char c;
        while (read(toChild[0], &c, 1) > 0) {
        }
        server.Stop();
        _exit(0);
    }
    close(toParent[1]);
    close(toChild[0]);
    int port = -1;
    if (read(toParent[0], &port, sizeof port) != sizeof port || port <= 0) return 1;
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    WriteFile(site / "Ravenhold/pl/patch.plist",
              "<data><channel channel_name=\"Official\"><patch_version>2</patch_version><force_repair_patch_version>0</force_repair_patch_version>"
              "<white_list_patch_version>2</white_list_patch_version><check_patch_version>2</check_patch_version><app_version>0.1</app_version>"
              "<patch_url_list><url>" + base + "/Ravenhold</url></patch_url_list><download_url>x</download_url><check_app_version>none</check_app_version>"
              "<check_patch_url_list/></channel></data>");

    std::string curlConfig, ariaInput;
    for (auto& b : bundles) {
        std::string url = base + "/Ravenhold/debug/Android/AssetBundles/" + QXGame::Resource::InsertBundleHash(b.name, b.hash);
        curlConfig += "url = \"" + url + "\"\noutput = \"" + (root / "curl" / b.name).string() + "\"\n";
        ariaInput += url + "\n  out=" + b.name + "\n";
    }
    WriteFile(root / "curl.cfg", curlConfig);
    WriteFile(root / "aria2.txt", ariaInput);
    fs::create_directories(root / "curl");

    std::printf("%d bundles of %zu KiB and %d of %zu MiB, %.1f MiB in all, from 127.0.0.1, 20 at once\n", smallCount, smallSize >> 10, largeCount,
                largeSize >> 20, total / 1048576.0);
    double curl = Spawn({"curl", "--parallel", "--parallel-max", "20", "-s", "--no-progress-meter", "-f", "-K", (root / "curl.cfg").string()});
    uint64_t curlBytes = FolderBytes(root / "curl");
    fs::remove_all(root / "curl");
    double aria = Spawn({"aria2c", "-j", "20", "-q", "--file-allocation=none", "--allow-overwrite=true", "--auto-file-renaming=false", "-i",
                         (root / "aria2.txt").string(), "-d", (root / "aria2").string()});
    uint64_t ariaBytes = FolderBytes(root / "aria2");
    fs::remove_all(root / "aria2");

    Engine::Debug::SetConsoleEnabled(false);
    PatchRun fast = RunPatcher(root, "fast", port, publicKey, false);
    PatchRun paced = RunPatcher(root, "paced", port, publicKey, true);

    auto mibps = [&](double s) { return s > 0 ? total / 1048576.0 / s : 0.0; };
    std::printf("curl --parallel --parallel-max 20 : %7.2f s  %7.1f MiB/s  (%s)\n", curl, mibps(curl), curlBytes == total ? "all bytes" : "INCOMPLETE");
    std::printf("aria2c -j 20                      : %7.2f s  %7.1f MiB/s  (%s)\n", aria, mibps(aria), ariaBytes == total ? "all bytes" : "INCOMPLETE");
    std::printf("patcher, frames unthrottled       : %7.2f s  %7.1f MiB/s  %s, %d frames, peak RSS %.1f MiB (%.1f MiB before the download)\n",
                fast.seconds, mibps(fast.seconds), fast.ok ? "UpToDate, every byte verified" : "FAILED", fast.frames, fast.peakRssKiB / 1024.0,
                fast.baseRssKiB / 1024.0);
    std::printf("patcher, 60 frames per second     : %7.2f s  %7.1f MiB/s  %s, %d frames (frame bound: %d bundles / 20 per frame = %.2f s), peak RSS %.1f MiB\n",
                paced.seconds, mibps(paced.seconds), paced.ok ? "UpToDate, every byte verified" : "FAILED", paced.frames, smallCount + largeCount,
                (smallCount + largeCount) / 20.0 / 60.0, paced.peakRssKiB / 1024.0);
    std::printf("ratios (speed against curl): patcher unthrottled %.2f, patcher at 60 fps %.2f, aria2c %.2f  (target: unthrottled >= 0.80)\n",
                fast.seconds > 0 ? curl / fast.seconds : 0.0, paced.seconds > 0 ? curl / paced.seconds : 0.0, aria > 0 ? curl / aria : 0.0);

    close(toChild[1]);
    waitpid(child, nullptr, 0);
    BenchUpdateList(root);
    fs::remove_all(root);
    return fast.ok && paced.ok ? 0 : 1;
}
