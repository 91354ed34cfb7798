#include "engine/platform/Application.h"

#include "engine/core/Debug.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Engine {

namespace {
Application::State& St() {
    static Application::State* s = new Application::State;  // never destroyed: a Player kept in a static may outlive it at exit
    return *s;
}
}  // namespace

Application::State& Application::InternalState() { return St(); }

RuntimePlatform Application::Platform() { return St().platform; }
bool Application::IsEditor() {
    auto p = St().platform;
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor || p == RuntimePlatform::LinuxEditor;
}
bool Application::IsMobilePlatform() { return St().platform == RuntimePlatform::Android || St().platform == RuntimePlatform::IPhonePlayer; }
std::string Application::Version() { return St().version; }
std::string Application::Identifier() { return St().identifier; }
std::string Application::ProductName() { return St().productName; }
std::string Application::DataPath() { return St().dataPath; }
std::string Application::StreamingAssetsPath() { return St().dataPath + "/StreamingAssets"; }
std::string Application::StreamingAssetsUrl() { return "file://" + StreamingAssetsPath(); }
std::string Application::PersistentDataPath() { return St().persistentDataPath; }
SystemLanguage Application::GetSystemLanguage() { return St().language; }
NetworkReachability Application::InternetReachability() { return St().reachability; }
int Application::TargetFrameRate() { return St().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { St().targetFrameRate = fps; }
bool Application::RunInBackground() { return St().runInBackground; }
void Application::SetRunInBackground(bool value) { St().runInBackground = value; }

void Application::Quit(int exitCode) {
    St().quitRequested = true;
    St().exitCode = exitCode;
}
bool Application::IsQuitRequested() { return St().quitRequested; }
int Application::ExitCode() { return St().exitCode; }

void Application::OpenURL(const std::string& url) {
    St().lastOpenedUrl = url;
    if (St().urlOpener) {
        St().urlOpener(url);
        return;
    }
    // The address is one argument of the opener: nothing in it is interpreted by a shell.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Debug::LogWarning("OpenURL: no opener available for " + url);
        return;
    }
    int status = 0;
    waitpid(pid, &status, WNOHANG);
}

std::string Application::LastOpenedURL() { return St().lastOpenedUrl; }

}  // namespace Engine
