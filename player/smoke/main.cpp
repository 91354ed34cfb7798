// qxsmoke: boots the engine on a temporary package with the manual clock, runs frames
// until the scene's component asks to quit, then boots a second time to show that
// stored settings survive. Prints what ran; exits non-zero when something did not.
#include "SmokePackage.h"
#include "SmokeProbe.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <cstdio>
#include <exception>

namespace {

// The Player is a local, so it is destroyed on return, and a second call with the same package
// builds a new one over the same data folder.
int Boot(const QXSmoke::SmokePackage& package, int run) {
    using namespace Engine;
    std::printf("boot %d\n", run);
    PlayerOptions options;
    options.packagePath = package.PackagePath().string();
    options.persistentDataPath = package.DataPath().string();
    Player player(options);
    std::printf("  platform %s, model '%s', screen %dx%d, safe area y=%g h=%g\n",
                Application::Platform() == RuntimePlatform::Android ? "Android" : "other", Device::Facts().deviceModel.c_str(),
                Screen::Width(), Screen::Height(), Screen::SafeArea().y, Screen::SafeArea().height);
    // A fresh data folder has to read as 0 here, which gives 1; the second boot reads the saved 1
    // and gets 2, the two values main compares against.
    int boots = SettingsStore::GetInt("SmokeBoots") + 1;
    SettingsStore::SetInt("SmokeBoots", boots);
    SettingsStore::Save();
    std::printf("  settings store: this is boot number %d of this data folder\n", boots);
    // The fixed seed makes both boots draw from the same generator state.
    Random::InitState(20261230);
    std::printf("  seeded random: %d %d %d\n", Random::Range(0, 100), Random::Range(0, 100), Random::Range(0, 100));

    if (!player.LoadBootScene()) {
        std::printf("  the boot scene did not load\n");
        return 1;
    }
    auto smoke = GameObject::Find("Smoke");
    auto probe = smoke ? smoke->GetComponent<QXSmoke::SmokeProbe>() : nullptr;
    // A missing object and an object without the component both end up here, since probe is null
    // in either case.
    if (!probe) {
        std::printf("  the boot scene has no probe\n");
        return 1;
    }
    // At most 600 steps of 1/60 s, ten seconds of game time, so a scene that does not ask to quit
    // ends the run instead of hanging it.
    bool quit = player.StepUntil([] { return Application::IsQuitRequested(); }, 600, 1.0 / 60.0);
    std::printf("  %s after %d frames, %.3f s: %d updates, %d fixed steps\n", quit ? "quit requested" : "no quit request",
                Time::FrameCount(), Time::GetTime(), probe->Updates(), probe->FixedUpdates());
    // Without a quit request the result is -1, which matches neither boot number main expects.
    return quit ? boots : -1;
}

}  // namespace

int main() {
    try {
        Engine::Debug::SetConsoleEnabled(false);
        int errors = 0;
        int sink = Engine::Debug::AddSink([&errors](Engine::LogType type, const std::string& line) {
            // Any entry type other than Log counts, so one such entry fails the run even when both
            // boots return the right number.
            if (type != Engine::LogType::Log) ++errors;
            std::printf("  [log] %s\n", line.c_str());
        });
        QXSmoke::SmokePackage package;
        int first = Boot(package, 1);
        int second = Boot(package, 2);
        // The sink holds a reference to the local errors counter, so it is taken out before that
        // counter goes out of scope.
        Engine::Debug::RemoveSink(sink);
        bool ok = first == 1 && second == 2 && errors == 0;
        std::printf("qxsmoke: %s\n", ok ? "all good" : "something did not run as expected");
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qxsmoke: %s\n", e.what());
        return 1;
    }
}
