/*
 * Checks where the facts about a device come from and what the application and screen queries
 * report for them. A profile can arrive as a file named in the player options, as the device
 * section of the package file, or as an object or file applied while a player runs. The facts are
 * reached through static functions, so a test changes the source and then compares the queries.
 * Options and package file take effect when a player is created, which is why the tests that use
 * them replace the fixture's player first.
 */
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class DeviceTest : public QXTest::PlayerFixture {};

TEST_F(DeviceTest, ProfileSetsEveryFact) {
    auto profile = data.Write("phone.json", R"({"platform": "Android", "model": "Pixel 7", "deviceUniqueIdentifier": "abc-123",
        "processorCount": 8, "processorFrequency": 2850, "systemMemorySize": 8192, "graphicsMemorySize": 2048,
        "screenWidth": 1080, "screenHeight": 2400, "safeArea": [0, 90, 1080, 2220], "systemLanguage": "ChineseSimplified",
        "internetReachability": "ReachableViaCarrierDataNetwork", "applicationVersion": "2.3.4",
        "permissions": {"android.permission.READ_PHONE_STATE": true, "android.permission.CAMERA": false}})");
    // The copy of the options outlives the player it was taken from, which is destroyed two lines
    // further on.
    auto opts = player->Options();
    opts.deviceProfile = profile.string();
    // Without this reset the new player would be constructed while the old one still existed,
    // because an assignment releases the old object last.
    player.reset();
    player = std::make_unique<Player>(opts);

    const auto& f = Device::Facts();
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_TRUE(Application::IsMobilePlatform());
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_EQ(f.deviceModel, "Pixel 7");
    EXPECT_EQ(f.deviceUniqueIdentifier, "abc-123");
    EXPECT_EQ(f.processorCount, 8);
    EXPECT_EQ(f.processorFrequency, 2850);
    EXPECT_EQ(f.systemMemorySize, 8192);
    EXPECT_EQ(f.graphicsMemorySize, 2048);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2400);
    // The area ends at 90 + 2220 = 2310 on a screen 2400 high, so it must have been read from the
    // profile and not derived from the screen size.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 90, 1080, 2220}));
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::Version(), "2.3.4");
    EXPECT_TRUE(Device::HasUserAuthorizedPermission("android.permission.READ_PHONE_STATE"));
    EXPECT_FALSE(Device::HasUserAuthorizedPermission("android.permission.CAMERA"));
    // RECORD_AUDIO is not in the profile, and a permission that is not listed counts as not
    // granted.
    EXPECT_FALSE(Device::HasUserAuthorizedPermission("android.permission.RECORD_AUDIO"));
    // The answer stands for the user's reply to the requests that follow. With false the request
    // leaves the permission denied; with true even CAMERA, which the profile denies, becomes
    // granted.
    Device::SetPermissionAnswer(false);
    Device::RequestUserPermission("android.permission.RECORD_AUDIO");
    EXPECT_FALSE(Device::HasUserAuthorizedPermission("android.permission.RECORD_AUDIO"));
    Device::SetPermissionAnswer(true);
    Device::RequestUserPermission("android.permission.CAMERA");
    EXPECT_TRUE(Device::HasUserAuthorizedPermission("android.permission.CAMERA"));
}

// The two queries are not opposites: WebGLPlayer and the desktop players are neither mobile nor
// editor.
TEST_F(DeviceTest, PlatformTestsTellTheHostsApart) {
    struct Case { const char* platform; RuntimePlatform value; bool mobile; bool editor; };
    const Case cases[] = {
        {"Android", RuntimePlatform::Android, true, false},       {"IPhonePlayer", RuntimePlatform::IPhonePlayer, true, false},
        {"WebGLPlayer", RuntimePlatform::WebGLPlayer, false, false}, {"WindowsEditor", RuntimePlatform::WindowsEditor, false, true},
        {"OSXEditor", RuntimePlatform::OSXEditor, false, true},    {"WindowsPlayer", RuntimePlatform::WindowsPlayer, false, false},
        {"OSXPlayer", RuntimePlatform::OSXPlayer, false, false},   {"LinuxPlayer", RuntimePlatform::LinuxPlayer, false, false},
    };
    for (const auto& c : cases) {
        // Each row replaces the platform left by the one before, with no restart. The assertion
        // ends the test on failure, since the checks below would otherwise compare the previous
        // row's platform.
        ASSERT_TRUE(Device::ApplyProfile({{"platform", c.platform}}));
        EXPECT_EQ(Application::Platform(), c.value) << c.platform;
        EXPECT_EQ(Application::IsMobilePlatform(), c.mobile) << c.platform;
        EXPECT_EQ(Application::IsEditor(), c.editor) << c.platform;
    }
}

TEST_F(DeviceTest, PackageFileGivesVersionAndDeviceSection) {
    package.Write("package.json", R"({"version": "1.4.0", "identifier": "com.example.td",
        "device": {"platform": "IPhonePlayer", "screenWidth": 1170, "screenHeight": 2532}})");
    // The package file was written while the fixture's player already existed, so a new player has
    // to read it.
    RestartPlayer();
    EXPECT_EQ(Application::Version(), "1.4.0");
    EXPECT_EQ(Application::Identifier(), "com.example.td");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::IPhonePlayer);
    // The device section gives no safe area, so it becomes the whole screen, 1170 by 2532 from the
    // origin.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1170, 2532}));
    EXPECT_EQ(Application::StreamingAssetsPath(), package.Str() + "/StreamingAssets");
    EXPECT_EQ(Application::StreamingAssetsUrl(), "file://" + package.Str() + "/StreamingAssets");
    EXPECT_EQ(Application::PersistentDataPath(), (data.Path() / "persistent").string());
}

TEST_F(DeviceTest, BadProfilesAreReportedAndLeaveTheFacts) {
    struct Case { const char* what; std::string text; const char* line; };
    const Case cases[] = {
        {"not JSON", "{ nope", "is not valid JSON"},
        {"not an object", "[1, 2]", "Device profile is not a JSON object"},
        {"unknown platform", R"({"platform": "Toaster"})", "Device profile: unknown platform"},
        {"wrong kinds", R"({"safeArea": ["a", "b", "c", "d"], "processorCount": "eight"})", "safeArea needs four numbers"},
    };
    // These values depend on the machine, so they are saved before the loop and every row is
    // compared with them.
    int cores = Device::Facts().processorCount;
    Rect safe = Device::Facts().safeArea;
    for (const auto& c : cases) {
        // Without clearing, a message from an earlier row could satisfy the check for this one.
        log->Clear();
        auto file = data.Write("bad.json", c.text);
        Device::ApplyProfileFile(file.string());
        if (*c.line) {
            EXPECT_TRUE(log->Contains(c.line)) << c.what;
        }
        EXPECT_EQ(Device::Facts().processorCount, cores) << c.what;
        EXPECT_EQ(Device::Facts().safeArea, safe) << c.what;
    }
    EXPECT_FALSE(Device::ApplyProfileFile((data.Path() / "absent.json").string()));
    EXPECT_TRUE(log->Contains("Device profile not found"));
}

// The test applies no profile, so the exact values differ between machines and only lower bounds
// and non-empty strings can be expected.
TEST_F(DeviceTest, HostFactsAreFilledIn) {
    const auto& f = Device::Facts();
    EXPECT_GE(f.processorCount, 1);
    EXPECT_GT(f.systemMemorySize, 0);
    EXPECT_FALSE(f.deviceUniqueIdentifier.empty());
    EXPECT_FALSE(f.deviceModel.empty());
}

}  // namespace
