// A debug package shows its launch screen before the update; the player reads it as a
// question and launches with the account it was given.
#include "engine/platform/SettingsStore.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/launcher/BootPackage.h"
#include "player/qxplayer/StartScreenReader.h"

#include <gtest/gtest.h>

namespace {

using QXPlayer::ScreenPrompt;
using QXPlayer::StartScreenReader;

class DebugLaunchPromptTest : public QXTest::PlayerFixture {
protected:
    void Boot() {
        QXTest::WriteBootPackage(package, {{"FPS", 30}, {"DebugPackage", true}});
        // Nothing here may reach a real address.
        package.Write("Resources/BinaryDatas/Setting/PatchSetting.json",
                      R"({"type": "PatchSetting", "fields": {"ResCDNBaseURL": "http://127.0.0.1:9"}})");
        RestartPlayer();
        QXGame::Common::FrameworkUtils::AgreeUserAgreement();
        ASSERT_TRUE(player->LoadBootScene());
        player->StepFrames(2);
    }
};

TEST_F(DebugLaunchPromptTest, TheLaunchScreenIsAQuestionAnsweredByLaunching) {
    Boot();
    StartScreenReader reader("tester");
    ScreenPrompt prompt = reader.Read().prompt;
    ASSERT_EQ(prompt.kind, ScreenPrompt::Kind::DebugLaunch);
    EXPECT_EQ(prompt.message,
              "resource database: debug\nserver: dev_1\naccount: tester (filled in)\ndirect login: off\nsecond bundle server: off");
    EXPECT_TRUE(prompt.showOk);
    EXPECT_FALSE(prompt.showCancel);

    EXPECT_FALSE(reader.Answer(prompt, false));  // there is no way back
    EXPECT_EQ(reader.Read().prompt, prompt);

    EXPECT_TRUE(reader.Answer(prompt, true));
    EXPECT_EQ(Engine::SettingsStore::GetString("Account"), "tester");
    EXPECT_EQ(Engine::SettingsStore::GetString("ServerType"), "dev_1");
    player->Step();
    EXPECT_NE(reader.Read().prompt.kind, ScreenPrompt::Kind::DebugLaunch);

    // The next start restores the stored account rather than filling one in.
    Boot();
    prompt = StartScreenReader("someone").Read().prompt;
    ASSERT_EQ(prompt.kind, ScreenPrompt::Kind::DebugLaunch);
    EXPECT_NE(prompt.message.find("account: tester\n"), std::string::npos) << prompt.message;
}

}  // namespace
