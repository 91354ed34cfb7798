/*
 * Sets up the runtime for one package, drives it frame by frame and takes it down again. Step and
 * RunFrame take their time from different clocks, but both set the realtime and then call Frame,
 * which runs the phases in a fixed order. One Player exists at a time, since the scenes, scripts,
 * routines and clock it drives are process-wide state.
 */
#include "engine/runtime/Player.h"

#include "engine/core/JsonLimits.h"
#include "engine/core/Debug.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/GC.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/ScriptRunner.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorkerPool.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace Engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
Player* g_Current = nullptr;

// Scenes/BuildSettings.json lists the scene names in build order; without it, file names sorted.
std::vector<std::pair<std::string, std::string>> ReadBuildScenes(const std::string& package) {
    std::vector<std::pair<std::string, std::string>> out;
    fs::path dir = fs::path(package) / "Scenes";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    fs::path list = dir / "BuildSettings.json";
    if (fs::exists(list, ec)) {
        try {
            std::ifstream in(list, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            json j;
            std::string why;
            if (!ParseJsonLimited(text, j, &why)) throw std::runtime_error(why);
            // Each name maps to a file beside the list: "Menu" gives Scenes/Menu.json under the
            // package. A missing "scenes" key or a non-string entry throws.
            for (auto& n : j.at("scenes")) out.emplace_back(n.get<std::string>(), (dir / (n.get<std::string>() + ".json")).string());
            return out;
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Scenes/BuildSettings.json is unreadable: ") + e.what());
            // Drops the names read before the failure, so the directory scan below starts from an
            // empty list.
            out.clear();
        }
    }
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) out.emplace_back(f.stem().string(), f.string());
    return out;
}
}  // namespace

Player::Player(PlayerOptions options) : m_Options(std::move(options)), m_Workers(std::make_shared<WorkerPool>()) {
    // Thrown before g_Current changes; a constructor that throws runs no destructor, so the
    // running Player stays registered.
    if (g_Current) throw std::logic_error("only one Player can run at a time");
    g_Current = this;
    MainThread::SetMainThread(std::this_thread::get_id());
    Time::InternalReset();
    auto& app = Application::InternalState();
    app = Application::State{};
    app.dataPath = m_Options.packagePath;
    app.persistentDataPath = m_Options.persistentDataPath;
    if (!m_Options.persistentDataPath.empty()) {
        std::error_code ec;
        fs::create_directories(m_Options.persistentDataPath, ec);
        SettingsStore::Open((fs::path(m_Options.persistentDataPath) / "settings.sqlite").string());
    } else {
        SettingsStore::Open("");
    }
    Device::LoadForPlayer(m_Options.packagePath, m_Options.deviceProfile);
    if (!m_Options.packagePath.empty()) SceneManager::SetBuildScenes(ReadBuildScenes(m_Options.packagePath));
    m_Start = m_LastFrame = std::chrono::steady_clock::now();
}

Player::~Player() {
    // First, so no worker still reads for a request while the objects go; requests left
    // pending are abandoned (they see the pool gone) and never complete.
    m_Workers->Shutdown();
    m_Workers.reset();
    CoroutineRunner::Get().Clear();
    SceneManager::Reset();
    ObjectRegistry::Get().DestroyAll();
    CanvasUpdateRegistry::Reset();
    ScriptRunner::Get().Clear();
    // Again, for routines started while scenes and objects were torn down.
    CoroutineRunner::Get().Clear();
    BuiltinResources::ClearCache();
    // The queue is process-wide, so completions still waiting run now instead of in the next
    // Player's first frame.
    MainThread::RunPosted();
    ObjectRegistry::Get().PurgeGraveyard();
    SceneManager::SetBuildScenes({});
    SettingsStore::Save();
    SettingsStore::Close();
    g_Current = nullptr;
}

Player* Player::Current() { return g_Current; }

bool Player::LoadBootScene() { return SceneManager::LoadScene(0); }

void Player::Step(double dt) {
    if (!m_Options.manualClock) throw std::logic_error("Step needs the manual clock");
    m_ManualRealtime += dt;
    Time::InternalSetRealtime(m_ManualRealtime);
    Frame(dt);
}

void Player::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Player::RunFrame() {
    using namespace std::chrono;
    int fps = Application::TargetFrameRate();
    if (fps > 0) {
        // A target of 50 gives a wake-up 20 ms after the last frame began; if that has passed,
        // sleep_until returns at once.
        auto next = m_LastFrame + duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
    auto now = steady_clock::now();
    double dt = duration<double>(now - m_LastFrame).count();
    m_LastFrame = now;
    Time::InternalSetRealtime(duration<double>(now - m_Start).count());
    Frame(dt);
}

// The limit is wall-clock time even under the manual clock, and is checked between frames, so a
// long frame can overrun it. A quit requested in that frame still returns true.
bool Player::RunUntilQuit(double maxSeconds) {
    auto start = std::chrono::steady_clock::now();
    while (!Application::IsQuitRequested()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > maxSeconds) return false;
        if (m_Options.manualClock) Step();
        else RunFrame();
    }
    return true;
}

void Player::Frame(double dt) {
    Time::InternalBeginFrame(dt);
    SceneManager::InternalRunPendingLoads();
    auto& scripts = ScriptRunner::Get();
    auto& routines = CoroutineRunner::Get();

    // Before the fixed steps, so a component from a scene just loaded can start before its first
    // FixedUpdate.
    scripts.RunStarts();
    // Only the fixed steps see the clamp; Time already took the whole dt. With dt 1, scale 1 and
    // an empty accumulator, 0.333 is added: 16 steps of 0.02 run and about 0.013 carries over.
    m_Accumulator += std::min<double>(dt, MaximumDeltaTime) * Time::TimeScale();
    double fixed = Time::FixedDeltaTime();
    // The tolerance accepts a sum that rounding left just under a full step.
    while (m_Accumulator + 1e-9 >= fixed) {
        m_Accumulator -= fixed;
        Time::InternalBeginFixedStep();
        scripts.RunFixedUpdate();
        routines.RunAfterFixedStep();
        Time::InternalEndFixedStep();
    }
    MainThread::RunPosted();
    scripts.RunUpdate();
    routines.RunAfterUpdate();
    scripts.RunLateUpdate();
    CanvasUpdateRegistry::PerformUpdate();
    routines.RunEndOfFrame();
    // Delays follow scaled time: the fixed-step flag is off here, so GetTime gives the frame's
    // time.
    ObjectRegistry::Get().RunScheduledDestroys(Time::GetTime());
    ObjectRegistry::Get().PurgeGraveyard();
}

// With a Player alive this does nothing, since each Frame ends with the same purge.
void GC::Collect() {
    // Destroyed objects are freed at the end of every frame; outside a frame, free them now.
    if (!Player::Current()) ObjectRegistry::Get().PurgeGraveyard();
}

}  // namespace Engine
