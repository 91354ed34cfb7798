#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "framework/launcher/GameLauncher.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using Engine::RuntimePlatform;
using QXGame::GameLauncher;
using QXGame::Config::DeviceLevel;

namespace {

struct RatingCase {
    RuntimePlatform platform;
    int cores, mhz, mb;
    DeviceLevel expected;
};

Engine::DeviceFacts Facts(int cores, int mhz, int mb) {
    Engine::DeviceFacts f;
    f.processorCount = cores;
    f.processorFrequency = mhz;
    f.systemMemorySize = mb;
    return f;
}

TEST(DeviceRating, BoundariesAreExact) {
    const RatingCase cases[] = {
        {RuntimePlatform::Android, 8, 2900, 6000, DeviceLevel::High},
        {RuntimePlatform::Android, 8, 2900, 5999, DeviceLevel::Medium},
        {RuntimePlatform::Android, 8, 2899, 6000, DeviceLevel::Medium},
        {RuntimePlatform::Android, 7, 2900, 6000, DeviceLevel::Medium},
        {RuntimePlatform::Android, 4, 3500, 12000, DeviceLevel::Low},
        {RuntimePlatform::Android, 5, 2400, 8000, DeviceLevel::Low},
        {RuntimePlatform::Android, 5, 2401, 8000, DeviceLevel::Medium},
        {RuntimePlatform::Android, 8, 3000, 4000, DeviceLevel::Low},
        {RuntimePlatform::Android, 8, 3000, 4001, DeviceLevel::Medium},
        {RuntimePlatform::IPhonePlayer, 6, 2600, 5000, DeviceLevel::Medium},
        {RuntimePlatform::LinuxPlayer, 2, 1000, 1000, DeviceLevel::Low},
        {RuntimePlatform::WindowsEditor, 1, 1, 1, DeviceLevel::High},
        {RuntimePlatform::OSXEditor, 1, 1, 1, DeviceLevel::High},
        {RuntimePlatform::WindowsPlayer, 1, 1, 1, DeviceLevel::High},
        {RuntimePlatform::OSXPlayer, 1, 1, 1, DeviceLevel::High},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameLauncher::RateDevice(c.platform, Facts(c.cores, c.mhz, c.mb)), c.expected)
            << "platform " << static_cast<int>(c.platform) << " " << c.cores << " cores " << c.mhz << " MHz " << c.mb << " MB";
}

class RatedLauncher : public GameLauncher {
public:
    using GameLauncher::InitDeviceLevel;
};

class DeviceLevelTest : public QXTest::PlayerFixture {};

TEST_F(DeviceLevelTest, LogsTheRatingWithTheFacts) {
    auto& facts = Engine::Device::MutableFacts();
    facts = Facts(8, 2900, 6000);
    facts.graphicsMemorySize = 2048;
    Engine::Application::InternalState().platform = RuntimePlatform::Android;
    auto launcher = Engine::GameObject::Create("GameLauncher")->AddComponent<RatedLauncher>();
    launcher->InitDeviceLevel();
    EXPECT_EQ(launcher->DeviceLevel(), DeviceLevel::High);
    EXPECT_TRUE(launcher->NotLowDevice());
    EXPECT_TRUE(log->ContainsExact(
        "设备等级计算 High  processorCount: 8, processorFrequency: 2900, systemMemorySize: 6000, graphicsMemorySize: 2048"));
}

TEST_F(DeviceLevelTest, DesktopIsHighWithoutALogLine) {
    Engine::Device::MutableFacts() = Facts(2, 1000, 1000);
    Engine::Application::InternalState().platform = RuntimePlatform::WindowsPlayer;
    auto launcher = Engine::GameObject::Create("GameLauncher")->AddComponent<RatedLauncher>();
    launcher->InitDeviceLevel();
    EXPECT_EQ(launcher->DeviceLevel(), DeviceLevel::High);
    EXPECT_FALSE(log->Contains("设备等级计算"));
}

}  // namespace
