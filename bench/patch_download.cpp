// A full bundle download by the patcher next to curl and aria2c fetching the same URLs
// from the same server on 127.0.0.1 in the same run: 2,000 bundles of 32 KiB and 20 of
// 32 MiB by default (arguments: small count, large count, rounds), 20 transfers at once.
// The patcher runs twice: frames unthrottled, and at 60 frames per second (a pool slot
// turns over at most once per frame). Each round runs the four in a shuffled order and
// every ratio is taken within its round; min, median and max over the rounds are shown.
// The server and every patcher run live in child processes, so a run's peak memory
// (VmHWM, reset before the download) is its own; the memory the run held before the
// download (player, manifest, this program) is reported apart from what the download
// added. Then BuildAssetUpdateList over a 20,000-bundle manifest next to the same
// decisions made by hand, both reading and parsing the package's MD5 table.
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

#include "RatioReporter.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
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

// One record of the test content. The hash becomes part of the served file name through
// InsertBundleHash, while md5 is the digest that the manifest carries.
struct Bundle {
    std::string name, hash, md5;
    int64_t size;
};

// The temporary stream is destroyed at the end of its statement, so the file is closed when this
// returns and another process can read it at once. An existing file is replaced, which main relies
// on to fill in patch.plist later.
void WriteFile(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
}

// Repeatable filler from a xorshift generator, written in whole 8-byte words. A remainder stays
// zero: with n = 12, bytes 0 to 7 are filled and 8 to 11 are not. The bundle sizes used here are
// multiples of 8.
std::string Bytes(size_t n, uint64_t seed) {
    std::string s(n, '\0');
    // The + 1 gives seed 0 a state of 1. Xorshift can never leave a state of 0 and would produce
    // nothing but zeros.
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (size_t i = 0; i + 8 <= n; i += 8) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        std::memcpy(&s[i], &x, 8);
    }
    return s;
}

// The flush has to come before out.str(), so that bytes still held by the writer are part of the
// result.
std::string Serialize(QXGame::Resource::MasterManifest& m) {
    std::ostringstream out;
    QXGame::Resource::BinaryWriter w(out);
    m.Serialize(w);
    w.Flush();
    return out.str();
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The key includes the colon. For "VmRSS:" and a line "VmRSS:   12345 kB", stol skips the blanks,
// stops at the unit and gives 12345. A key that is not found gives 0.
long StatusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::stol(line.substr(n));
    return 0;
}

// Sets VmHWM back to the current VmRSS, so a later VmHWM is the peak from here on.
bool ResetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    // The flush sends the write to the kernel now, so the stream state returned below tells
    // whether the kernel accepted it.
    out.flush();
    return static_cast<bool>(out);
}

// Runs a program found through PATH and times it from before its start until it has exited. A
// failed start, a signal or a non-zero exit code gives -1, which callers treat as no result. The
// argv pointers refer to the strings in args, which live until the return.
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

// A folder that cannot be opened counts as 0 bytes, so a download that created nothing fails the
// comparison with the expected total.
uint64_t FolderBytes(const fs::path& dir) {
    uint64_t n = 0;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file()) n += e.file_size();
    return n;
}

// Travels through a pipe as raw bytes in RunPatcherInChild, so it must stay free of pointers and
// of members that own memory, such as strings or vectors.
struct PatchRun {
    double seconds = 0;
    long peakKiB = 0;     // VmHWM during the download
    long baseKiB = 0;     // VmRSS when the download started
    bool peakIsOwn = false;  // VmHWM was reset at the start of the download
    int frames = 0;
    bool ok = false;
};

// One patcher run into a fresh data folder: the check, then the timed download.
PatchRun RunPatcher(const fs::path& root, const std::string& tag, int port, const std::string& publicKey, bool sixtyFps) {
    // The package folder is shared by all runs, while the data folder belongs to the tag, so the
    // unthrottled and the paced patcher never find each other's downloads.
    Engine::PlayerOptions o;
    o.packagePath = (root / "package").string();
    o.persistentDataPath = (root / ("data-" + tag)).string();
    fs::create_directories(o.packagePath);
    PatchRun run;
    {
        // The player lives in this inner scope so that it is gone before its data folder is
        // removed below.
        Engine::Player player(o);
        QXGame::Config::PatchSetting::Instance().ResCDNBaseURL = "http://127.0.0.1:" + std::to_string(port);
        QXGame::Config::PatchSetting::Instance().ManifestPublicKey = publicKey;
        QXGame::Resource::ResourceManager::Instance().PreInit();
        Patcher::Instance().PreInit();
        auto host = Engine::GameObject::Create("host")->AddComponent<Engine::ScriptComponent>();
        std::vector<PatchMsg> msgs;
        auto record = [&](PatchMsg m) { msgs.push_back(m); };
        // Steps the player until the coroutine is done. The engine is told 1/60 s per frame in
        // both modes; unthrottled runs differ in not waiting between frames. Frames are counted
        // for the timed download and not for the check.
        auto step = [&](std::shared_ptr<Engine::Coroutine> co, bool timed) {
            const double dt = 1.0 / 60.0;
            auto next = Clock::now();
            while (!co->IsDone()) {
                player.Step(dt);
                if (timed) ++run.frames;
                if (sixtyFps) {
                    // The deadline advances from the previous deadline, not from the current time.
                    // A frame that takes 5 ms sleeps about 11.7 ms. One that takes 20 ms does not
                    // sleep, and the next has about 3.3 ms less to wait, so the average rate
                    // holds.
                    next += std::chrono::microseconds(16667);
                    std::this_thread::sleep_until(next);
                }
            }
        };
        step(host->StartCoroutine(Patcher::Instance().StartPatch(record, false)), false);
        // The last message tells how the check ended. Anything but PatchUpdate means there is no
        // download to time, and the run goes back with ok still false. The empty test must come
        // first, as back() needs an element.
        if (msgs.empty() || msgs.back() != PatchMsg::PatchUpdate) {
            std::fprintf(stderr, "patcher: the check ended without PatchUpdate\n");
            return run;
        }
        // The resident size is read, and the peak reset, just before the clock starts. The peak
        // less this base is then what the download added.
        run.baseKiB = StatusKiB("VmRSS:");
        run.peakIsOwn = ResetPeak();
        auto start = Clock::now();
        step(host->StartCoroutine(Patcher::Instance().DownloadAssetBundles(host, record)), true);
        run.seconds = Seconds(start, Clock::now());
        run.peakKiB = StatusKiB("VmHWM:");
        // A download that ends with any other message is reported as failed, and its time is left
        // out of the medians and ratios.
        run.ok = msgs.back() == PatchMsg::UpToDate;
    }
    // Rounds reuse the tag, so the folder has to go: with the bundles of an earlier round in
    // place, the next run would have less to download.
    fs::remove_all(root / ("data-" + tag));
    return run;
}

// RunPatcher in a child process of its own: fresh singletons and a peak of its own.
PatchRun RunPatcherInChild(const fs::path& root, const std::string& tag, int port, const std::string& publicKey, bool sixtyFps) {
    int fds[2];
    PatchRun run;
    if (pipe(fds) != 0) return run;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        PatchRun r = RunPatcher(root, tag, port, publicKey, sixtyFps);
        // _exit leaves stdio buffers alone. The child inherits a copy of the parent's pending
        // output, such as "round 1:", and a normal exit would print it a second time.
        _exit(write(fds[1], &r, sizeof r) == sizeof r ? 0 : 1);
    }
    // The parent has to drop its own write end before reading. If the child dies without writing,
    // the read then returns 0 instead of blocking, and the caller gets a default PatchRun with ok
    // false.
    close(fds[1]);
    if (pid > 0 && read(fds[0], &run, sizeof run) != sizeof run) run = PatchRun{};
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return run;
}

// The package MD5 table's file read and parsed by hand: 7-bit length prefixed strings.
bool ReadMd5Table(const fs::path& file, std::unordered_map<std::string, std::string>& out) {
    // The file is a 4-byte count followed by that many pairs of name and MD5. Parsing works on the
    // whole file in memory, and a string that runs past the end makes the function return false.
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    auto str = [&](std::string& s) {
        uint32_t len = 0;
        // Each byte carries seven bits of the length, lowest group first, and its high bit says
        // that another byte follows. The bytes AC 02 give 44 + (2 << 7) = 300. A sixth byte is
        // refused, since shift would be 35 and a 32-bit length needs five at most.
        for (int shift = 0;; shift += 7) {
            if (at >= bytes.size() || shift > 28) return false;
            uint8_t b = static_cast<uint8_t>(bytes[at++]);
            len |= uint32_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // Compares with the bytes that are left instead of adding len to the position, so a huge
        // length cannot wrap round. The position never passes the end, which keeps the subtraction
        // from going below zero.
        if (bytes.size() - at < len) return false;
        s.assign(bytes, at, len);
        at += len;
        return true;
    };
    if (bytes.size() < 4) return false;
    int32_t count = 0;
    std::memcpy(&count, bytes.data(), 4);
    at = 4;
    // A negative count reserves nothing and skips the loop, leaving the table empty.
    out.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        std::string k, v;
        if (!str(k) || !str(v)) return false;
        out[std::move(k)] = std::move(v);
    }
    return true;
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
        // The digest is taken of the name, because no bundle files exist for this test and the
        // reference side just compares the strings.
        h.Update(b.name.data(), b.name.size());
        b.md5 = h.HexDigest();
        m.AddAssetBundleLoader(std::make_shared<QXGame::Resource::AssetBundleLoader>(b.name, b.size, b.md5, b.hash));
        // Even numbers go into the package table with the same MD5, so 10,000 records need no
        // download. The odd ones remain, with sizes 1001, 1003 and so on up to 20,999, which add
        // up to 110,000,000 bytes.
        if (i % 2 == 0) packaged.Set(b.name, b.md5);  // half already in the package
        list.push_back(b);
    }
    std::string bytes = Serialize(m);
    std::ostringstream t;
    QXGame::Resource::BinaryWriter w(t);
    packaged.Serialize(w);
    w.Flush();
    // The table is in place before the player and the resource manager start, so they see a
    // finished package.
    WriteFile(root / "package20k/StreamingAssets/AssetBundleMD5", t.str());

    Engine::PlayerOptions o;
    o.packagePath = (root / "package20k").string();
    o.persistentDataPath = (root / "data20k").string();
    Engine::Player player(o);
    QXGame::Resource::ResourceManager::Instance().PreInit();
    auto* imp = QXGame::Resource::ResourceManagerImp_AB::Instance();
    auto loadStart = Clock::now();
    // Without an instance, loaded is false and the report says FAILED, but the rounds below still
    // run.
    bool loaded = imp && imp->LoadManifestFromMemory(bytes);
    double loadSeconds = Seconds(loadStart, Clock::now());
    auto host = Engine::GameObject::Create("host")->AddComponent<Engine::ScriptComponent>();
    const fs::path tableFile = root / "package20k/StreamingAssets/AssetBundleMD5";

    // Both sides read and parse the package's table, then decide for every record.
    std::vector<double> ours, theirs, ratios;
    PatchMsg last = PatchMsg::None;
    int frames = 0, count = 0;
    int64_t size = 0;
    // Each round times both sides once, so a ratio compares measurements taken close together. The
    // frame count, the message and the queue size printed later come from the last round.
    for (int round = 0; round < 5; ++round) {
        auto runOurs = [&] {
            auto start = Clock::now();
            auto co = host->StartCoroutine(Patcher::Instance().BuildAssetUpdateList(nullptr, [&](PatchMsg msg) { last = msg; }, false));
            frames = 0;
            while (!co->IsDone()) {
                player.Step(1.0 / 60.0);
                ++frames;
            }
            ours.push_back(Seconds(start, Clock::now()));
        };
        auto runTheirs = [&] {
            auto start = Clock::now();
            // The local table stays empty because nothing has been downloaded. It is still looked
            // up first, so each record goes through the same steps: keep if the local MD5 matches,
            // keep if the packaged one does, otherwise queue.
            std::unordered_map<std::string, std::string> pack, local;
            if (!ReadMd5Table(tableFile, pack)) std::fprintf(stderr, "reference: the MD5 table did not parse\n");
            size = 0;
            count = 0;
            for (auto& b : list) {
                auto l = local.find(b.name);
                if (l != local.end() && l->second == b.md5) continue;
                auto p = pack.find(b.name);
                if (p != pack.end() && p->second == b.md5) continue;
                size += b.size;
                ++count;
            }
            theirs.push_back(Seconds(start, Clock::now()));
        };
        // The side that goes first alternates: the reference in rounds 0, 2 and 4, the patcher in
        // 1 and 3. Neither always profits from caches that the other has warmed.
        if (round % 2) runOurs(), runTheirs();
        else runTheirs(), runOurs();
        ratios.push_back(ours.back() / theirs.back());
    }
    // The queued count here and the one on the next line should both be 10,000; a difference means
    // that the two sides did not do the same work.
    std::printf("\nBuildAssetUpdateList, %d bundles (half packaged, nothing downloaded), 5 paired rounds: %.1f ms median over %d frames (message %s, %d queued)\n",
                N, QXBench::SpreadOf(ours).median * 1e3, frames, QXGame::Patch::PatchMsgName(last).c_str(), Patcher::Instance().UpdateCount());
    std::printf("  the same decisions by hand, table read and parsed too: %.2f ms median (%d queued, %lld bytes)   ratio %s\n",
                QXBench::SpreadOf(theirs).median * 1e3, count, static_cast<long long>(size), QXBench::SpreadText(QXBench::SpreadOf(ratios)).c_str());
    std::printf("  reading the manifest (LoadManifestFromMemory, %zu bytes): %.1f ms, %s\n", bytes.size(), loadSeconds * 1e3, loaded ? "ok" : "FAILED");
}

}  // namespace

int main(int argc, char** argv) {
    int smallCount = 2000, largeCount = 20;
    size_t smallSize = 32 << 10, largeSize = size_t(32) << 20;
    int rounds = 3;
    // The two counts are taken together, so a single argument leaves both at their defaults. The
    // round count is raised to at least 1.
    if (argc > 2) smallCount = std::atoi(argv[1]), largeCount = std::atoi(argv[2]);
    if (argc > 3) rounds = std::max(1, std::atoi(argv[3]));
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
        // The hash is the first 8 digits of the content's MD5. The URLs further down are built
        // with the same InsertBundleHash call, so they name the files written here.
        WriteFile(remote / "AssetBundles" / QXGame::Resource::InsertBundleHash(b.name, b.hash), body);
        manifest.AddAssetBundleLoader(std::make_shared<QXGame::Resource::AssetBundleLoader>(b.name, b.size, b.md5, b.hash));
        bundles.push_back(b);
    }
    std::string manifestBytes = Serialize(manifest);
    WriteFile(remote / "MasterManifest", manifestBytes);
    // The statement is made from the very bytes written to MasterManifest, not from a second
    // serialisation, so the two cannot differ.
    WriteFile(remote / "MasterManifest.sig", QXTools::ReleaseStatementWriter::Write(keyFile, {"2", 1, "Ravenhold", "debug", "Android"}, manifestBytes));
    WriteFile(site / "Ravenhold/pl/WhiteList.json", "[]");
    WriteFile(site / "Ravenhold/pl/patch.plist", "");  // filled in once the port is known

    // The first pipe brings the port back from the server process. The second never carries data:
    // closing its write end is the signal to stop.
    int toParent[2], toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0) return 1;
    pid_t child = fork();
    if (child == 0) {
        close(toParent[0]);
        // The child must give up its own copy of this write end. While it held one, the read below
        // would never see the end of the pipe and the server would never stop.
        close(toChild[1]);
        QXServe::ContentServer server(site);
        // Port 0 lets the system pick a free port, and Port() tells which one. A failed start
        // sends -1, on which the parent gives up.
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
    // This read also waits for the server: the port arrives after Start has returned, so no client
    // runs before that.
    if (read(toParent[0], &port, sizeof port) != sizeof port || port <= 0) return 1;
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    WriteFile(site / "Ravenhold/pl/patch.plist",
              "<data><channel channel_name=\"Official\"><patch_version>2</patch_version><force_repair_patch_version>0</force_repair_patch_version>"
              "<white_list_patch_version>2</white_list_patch_version><check_patch_version>2</check_patch_version><app_version>0.1</app_version>"
              "<patch_url_list><url>" + base + "/Ravenhold</url></patch_url_list><download_url>x</download_url><check_app_version>none</check_app_version>"
              "<check_patch_url_list/></channel></data>");

    // Both tools get the same URLs in the same order. In aria2c's input file, an indented line is
    // an option for the URL above it.
    std::string curlConfig, ariaInput;
    for (auto& b : bundles) {
        std::string url = base + "/Ravenhold/debug/Android/AssetBundles/" + QXGame::Resource::InsertBundleHash(b.name, b.hash);
        curlConfig += "url = \"" + url + "\"\noutput = \"" + (root / "curl" / b.name).string() + "\"\n";
        ariaInput += url + "\n  out=" + b.name + "\n";
    }
    WriteFile(root / "curl.cfg", curlConfig);
    WriteFile(root / "aria2.txt", ariaInput);
    // Curl does not create the folders of its output paths unless told to, so the folder must
    // exist before each run; runCurl makes it again after clearing it.
    fs::create_directories(root / "curl");

    std::printf("%d bundles of %zu KiB and %d of %zu MiB, %.1f MiB in all, from 127.0.0.1, 20 at once\n", smallCount, smallSize >> 10, largeCount,
                largeSize >> 20, total / 1048576.0);
    Engine::Debug::SetConsoleEnabled(false);
    // A time counts only if the bytes on disk add up to the whole content. The folder is emptied
    // after the check, so the next round downloads everything again and old files cannot make up
    // for missing ones.
    auto runCurl = [&] {
        double t = Spawn({"curl", "--parallel", "--parallel-max", "20", "-s", "--no-progress-meter", "-f", "-K", (root / "curl.cfg").string()});
        bool all = FolderBytes(root / "curl") == total;
        fs::remove_all(root / "curl");
        fs::create_directories(root / "curl");
        return all ? t : -1;
    };
    auto runAria = [&] {
        // 20 transfers at once, as for curl and the patcher. File allocation is turned off so that
        // reserving disk space does not enter the time.
        double t = Spawn({"aria2c", "-j", "20", "-q", "--file-allocation=none", "--allow-overwrite=true", "--auto-file-renaming=false", "-i",
                          (root / "aria2.txt").string(), "-d", (root / "aria2").string()});
        bool all = FolderBytes(root / "aria2") == total;
        fs::remove_all(root / "aria2");
        return all ? t : -1;
    };

    // Each round runs the four in a shuffled order; ratios are taken within a round.
    enum Tool { Curl, Aria, Fast, Paced };
    const char* toolNames[] = {"curl", "aria2c", "patcher unthrottled", "patcher at 60 fps"};
    std::vector<double> seconds[4], ratioAria, ratioFast, ratioPaced;
    std::vector<PatchRun> fastRuns, pacedRuns;
    bool allOk = true;
    std::mt19937 shuffle(17);
    for (int round = 0; round < rounds; ++round) {
        std::vector<Tool> order{Curl, Aria, Fast, Paced};
        std::shuffle(order.begin(), order.end(), shuffle);
        // -1 stands for no valid time, and the t > 0 tests below keep it out of the medians and
        // ratios.
        double t[4] = {-1, -1, -1, -1};
        std::printf("round %d:", round + 1);
        for (Tool tool : order) {
            if (tool == Curl) t[Curl] = runCurl();
            if (tool == Aria) t[Aria] = runAria();
            if (tool == Fast || tool == Paced) {
                PatchRun r = RunPatcherInChild(root, tool == Fast ? "fast" : "paced", port, publicKey, tool == Paced);
                // Failed patcher runs decide the exit code. If curl or aria2c fails or is not
                // installed, its column shows -1.00 and the benchmark goes on.
                allOk = allOk && r.ok;
                t[tool] = r.ok ? r.seconds : -1;
                (tool == Fast ? fastRuns : pacedRuns).push_back(r);
            }
            std::printf("  %s %.2f s", toolNames[tool], t[tool]);
            std::fflush(stdout);
        }
        std::printf("\n");
        for (int k = 0; k < 4; ++k)
            if (t[k] > 0) seconds[k].push_back(t[k]);
        // Curl is the reference, so a round without a curl time gives no ratios. The quotient is a
        // speed: curl at 4 s and the patcher at 5 s give 0.8, which means the patcher is slower.
        if (t[Curl] > 0) {
            if (t[Aria] > 0) ratioAria.push_back(t[Curl] / t[Aria]);
            if (t[Fast] > 0) ratioFast.push_back(t[Curl] / t[Fast]);
            if (t[Paced] > 0) ratioPaced.push_back(t[Curl] / t[Paced]);
        }
    }

    auto med = [](const std::vector<double>& v) { return QXBench::SpreadOf(v).median; };
    auto mibps = [&](double s) { return s > 0 ? total / 1048576.0 / s : 0.0; };
    // Takes the growth of each run before the median, so a peak is never set against another run's
    // base. One run without a reset peak changes the note for the whole group.
    auto memory = [&med](const std::vector<PatchRun>& runs) {
        std::vector<double> base, added;
        bool own = true;
        for (auto& r : runs) {
            base.push_back(r.baseKiB / 1024.0);
            added.push_back((r.peakKiB - r.baseKiB) / 1024.0);
            own = own && r.peakIsOwn;
        }
        char buf[160];
        std::snprintf(buf, sizeof buf, "memory: %.1f MiB before the download, the download's peak adds %.1f MiB (median; %s)", med(base), med(added),
                      own ? "VmHWM reset at its start" : "VmHWM NOT reset: peak includes the set-up");
        return std::string(buf);
    };
    // With the default counts this is 2020, and the count bound below is 2020 / 20 / 60, about
    // 1.68 s. The report takes the larger of that and curl's median as the best a paced run could
    // do.
    const int bundleCount = smallCount + largeCount;
    // At 60 frames per second a pool slot turns over once per frame at best, and no
    // frame moves more bytes than the link does (curl's time in the same round).
    const double countBound = bundleCount / 20.0 / 60.0, byteBound = med(seconds[Curl]);
    std::printf("\nmedians over %d rounds:\n", rounds);
    std::printf("curl --parallel --parallel-max 20 : %7.2f s  %7.1f MiB/s\n", med(seconds[Curl]), mibps(med(seconds[Curl])));
    std::printf("aria2c -j 20                      : %7.2f s  %7.1f MiB/s\n", med(seconds[Aria]), mibps(med(seconds[Aria])));
    std::printf("patcher, frames unthrottled       : %7.2f s  %7.1f MiB/s  %s, %s\n", med(seconds[Fast]), mibps(med(seconds[Fast])),
                allOk ? "UpToDate, every byte verified" : "FAILED", memory(fastRuns).c_str());
    std::printf("patcher, 60 frames per second     : %7.2f s  %7.1f MiB/s  frame bounds: count %d bundles / 20 per frame = %.2f s, bytes "
                "(the link, as curl) %.2f s, so at best %.2f s; %s\n",
                med(seconds[Paced]), mibps(med(seconds[Paced])), bundleCount, countBound, byteBound, std::max(countBound, byteBound),
                memory(pacedRuns).c_str());
    std::printf("speed against curl, paired per round: patcher unthrottled %s, patcher at 60 fps %s, aria2c %s\n",
                QXBench::SpreadText(QXBench::SpreadOf(ratioFast)).c_str(), QXBench::SpreadText(QXBench::SpreadOf(ratioPaced)).c_str(),
                QXBench::SpreadText(QXBench::SpreadOf(ratioAria)).c_str());

    // The tools and patcher children that inherited this write end have been waited for, so this
    // closes the last copy. The server's read then ends, it stops, and waitpid returns.
    close(toChild[1]);
    waitpid(child, nullptr, 0);
    // Comes last because it starts a player and sets up the singletons in this process. The
    // patcher runs are forked from here and count on finding them untouched. It also needs root,
    // where it writes its package and data folders.
    BenchUpdateList(root);
    fs::remove_all(root);
    return allOk ? 0 : 1;
}
