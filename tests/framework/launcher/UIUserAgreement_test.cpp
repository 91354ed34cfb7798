/*
 * Checks the consent screen of a first start, from boot scene to button press. BootFirstRun
 * restarts the player on a package that carries the agreement addresses and returns the screen on
 * stage. The tests then press a button and look at the stored acceptance, the quit request and the
 * log line that appears once the start goes on. Acceptance is read both through FrameworkUtils and
 * from the settings database, and a second start shows that it is remembered.
 */
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/launcher/GameLauncher.h"
#include "framework/launcher/UIUserAgreement.h"
#include "framework/launcher/BootPackage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

using QXGame::UIUserAgreement;

class UIUserAgreementTest : public QXTest::PlayerFixture {
protected:
    Engine::Ref<UIUserAgreement> BootFirstRun() {
        QXTest::WriteBootPackage(package, {{"FPS", 30},
                                           {"PrivacyUrlList",
                                            {{{"ChannelName", "Common"},
                                              {"UserAgreementUrl", "https://a.example/user"},
                                              {"PrivacyUrl", "https://a.example/privacy"},
                                              {"SDKPrivacyUrl", "https://a.example/sdk"}}}}});
        RestartPlayer();
        // Set after the restart and before the boot scene loads, so the screen's start code
        // already sees Android.
        Engine::Application::InternalState().platform = Engine::RuntimePlatform::Android;
        EXPECT_TRUE(player->LoadBootScene());
        player->Step();
        return LiveScreen();
    }
    // The acceptance in the store's file itself, not only in memory.
    static bool AgreedOnDisk() {
        sqlite3* db = nullptr;
        bool found = false;
        if (sqlite3_open_v2(Engine::SettingsStore::FilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            // If the table or the row is absent, found stays false, so a store without an
            // acceptance reads as not agreed.
            if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'AgreedUserAgreement'", -1, &st, nullptr) == SQLITE_OK)
                found = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 1;
            sqlite3_finalize(st);
        }
        // Runs on the failure path too: a failed open usually still yields a handle to release,
        // and closing null does nothing.
        sqlite3_close(db);
        return found;
    }
    // The screen on stage, not the cached template.
    static Engine::Ref<UIUserAgreement> LiveScreen() {
        for (auto& s : Engine::Object::FindObjectsOfType<UIUserAgreement>())
            if (!s->GetGameObject().IsTemplate()) return s;
        return nullptr;
    }
};

TEST_F(UIUserAgreementTest, FirstRunAsksWithTheChannelAddressesAndAcceptingStartsTheGame) {
    auto screen = BootFirstRun();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(log->Contains("设备等级计算"));  // waits for the player
    // The three placeholders became links to the channel's addresses, in text order.
    std::vector<std::string> links;
    for (const auto& href : screen->contentText->HrefInfos()) links.push_back(href.name);
    EXPECT_EQ(links, (std::vector<std::string>{"https://a.example/user", "https://a.example/privacy", "https://a.example/sdk"}))
        << screen->contentText->GetText();
    // The source text keeps its placeholders; the links went into contentText.
    EXPECT_NE(screen->oriText.find("{0}"), std::string::npos);

    // Taken before the click, so the true further down is the click's doing.
    EXPECT_FALSE(AgreedOnDisk());
    screen->btnOK->OnClick().Invoke();
    EXPECT_TRUE(QXGame::Common::FrameworkUtils::CheckUserAgreement());
    EXPECT_TRUE(AgreedOnDisk());  // flushed at once: a kill now keeps the acceptance
    EXPECT_TRUE(log->Contains("设备等级计算"));
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());  // the template hides it
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    // The next start does not ask again.
    RestartPlayer();
    ASSERT_TRUE(player->LoadBootScene());
    player->Step();
    EXPECT_FALSE(LiveScreen());
}

TEST_F(UIUserAgreementTest, DecliningQuits) {
    auto screen = BootFirstRun();
    ASSERT_TRUE(screen);
    screen->btnNO->OnClick().Invoke();
    // The quit is a recorded request here, so the test can run on and check that nothing was
    // accepted and the start did not continue.
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_FALSE(QXGame::Common::FrameworkUtils::CheckUserAgreement());
    EXPECT_FALSE(log->Contains("设备等级计算"));
}

}  // namespace
