#pragma once
// Application facts and requests: platform, version, folders, frame rate, quitting.
#include <functional>
#include <string>

namespace Engine {

enum class RuntimePlatform {
    OSXEditor = 0, OSXPlayer = 1, WindowsPlayer = 2, WindowsEditor = 7, IPhonePlayer = 8, Android = 11,
    LinuxPlayer = 13, LinuxEditor = 16, WebGLPlayer = 17
};

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

enum class SystemLanguage {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6, Czech = 7, Danish = 8,
    Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13, French = 14, German = 15, Greek = 16, Hebrew = 17,
    Hungarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24,
    Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
    Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38, Vietnamese = 39,
    ChineseSimplified = 40, ChineseTraditional = 41, Hindi = 42, Unknown = 43
};

class Application {
public:
    static RuntimePlatform Platform();
    static bool IsEditor();
    static bool IsMobilePlatform();
    static std::string Version();
    static std::string Identifier();
    static std::string ProductName();

    // The installed package folder, its packaged data folder (path and address), and the writable data folder.
    static std::string DataPath();
    static std::string StreamingAssetsPath();
    static std::string StreamingAssetsUrl();
    static std::string PersistentDataPath();

    static SystemLanguage GetSystemLanguage();
    static NetworkReachability InternetReachability();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool RunInBackground();
    static void SetRunInBackground(bool value);

    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int ExitCode();

    // Hands the address to the platform's opener (no shell); the last address is kept for tests and the player.
    static void OpenURL(const std::string& url);
    static std::string LastOpenedURL();

    struct State {
        RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
        std::string version = "1.0.0";
        std::string identifier = "com.qxgame.app";
        std::string productName = "QXGame";
        std::string dataPath;
        std::string persistentDataPath;
        SystemLanguage language = SystemLanguage::English;
        NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        int targetFrameRate = -1;
        bool runInBackground = false;
        bool quitRequested = false;
        int exitCode = 0;
        std::string lastOpenedUrl;
        // Set by the host; the default opener spawns xdg-open without a shell.
        std::function<void(const std::string&)> urlOpener;
    };
    // The host (player, tests) fills this in before the boot.
    static State& InternalState();
};

}  // namespace Engine
