#include "engine/platform/SettingsStore.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/scene/ObjectTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/debug/UIDebugSetting.h"
#include "framework/resource/ResourceManager.h"
#include "framework/ui/Toast.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::SettingsStore;
using QXGame::UIDebugSetting;

class UIDebugSettingTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Engine::Instantiate(Engine::BuiltinResources::Load<Engine::GameObject>("UIRootController"));
    }
    Engine::Ref<UIDebugSetting> Open() {
        auto go = QXGame::Common::FrameworkUtils::CreateUIByResName("UIDebugSetting");
        EXPECT_TRUE(go);
        auto screen = go ? go->GetComponent<UIDebugSetting>() : nullptr;
        if (screen) screen->closeCallback = [this] { ++launched; };
        return screen;
    }
    std::string Selected(const Engine::Ref<Engine::Dropdown>& list) { return list->GetOptions().at(static_cast<size_t>(list->GetValue())).text; }
    std::string ToastText() {
        auto* toast = QXGame::Toast::Instance();
        return toast && toast->textMsg ? toast->textMsg->GetText() : std::string();
    }
    int launched = 0;
};

TEST_F(UIDebugSettingTest, EmptyStoreOpensOnTheFirstEntriesAndLaunchStoresThem) {
    auto screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Selected(screen->resDBSelect), "debug");
    EXPECT_EQ(screen->resDBSelect->GetOptions().size(), 5u);
    EXPECT_EQ(Selected(screen->serverSelect), "dev_1");
    EXPECT_EQ(screen->serverSelect->GetOptions().size(), 8u);
    EXPECT_EQ(screen->nameInput->GetText(), "");
    EXPECT_FALSE(screen->directLoginToggle->GetIsOn());
    EXPECT_FALSE(screen->abServerToggle->GetIsOn());
    EXPECT_FALSE(SettingsStore::HasKey("ResourceDatabase"));  // opening writes nothing

    screen->nameInput->SetText("tester");
    // The template's launch button calls ClickLaunch by name.
    Engine::Ref<Engine::Button> launch;
    for (auto& b : screen->GetGameObject().GetComponentsInChildren<Engine::Button>())
        if (b->GetGameObject().GetName() == "BtnLaunch") launch = b;
    ASSERT_TRUE(launch);
    launch->OnClick().Invoke();
    EXPECT_EQ(SettingsStore::GetString("ResourceDatabase"), "debug");
    EXPECT_EQ(SettingsStore::GetString("ServerType"), "dev_1");
    EXPECT_EQ(SettingsStore::GetString("Account"), "tester");
    EXPECT_EQ(QXGame::Resource::ResourceManager::Instance().ResDatabase(), "debug");
    EXPECT_EQ(launched, 1);
    player->Step();
    EXPECT_FALSE(screen);
}

TEST_F(UIDebugSettingTest, RestoresStoredChoicesAndFallsBackToTheFirstServer) {
    SettingsStore::SetString("ResourceDatabase", "check");
    SettingsStore::SetString("ServerType", "dev_retired");
    SettingsStore::SetString("Account", "alice");
    SettingsStore::SetInt("DirectLogin", 1);
    SettingsStore::SetInt("ABServerUseB", 0);
    auto screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Selected(screen->resDBSelect), "check");
    EXPECT_EQ(Selected(screen->serverSelect), "dev_1");
    EXPECT_EQ(screen->nameInput->GetText(), "alice");
    EXPECT_TRUE(screen->directLoginToggle->GetIsOn());
    EXPECT_FALSE(screen->abServerToggle->GetIsOn());
}

TEST_F(UIDebugSettingTest, ControlsWriteTheStoreAsTheyChange) {
    auto screen = Open();
    ASSERT_TRUE(screen);
    screen->serverSelect->SetValue(5);
    screen->resDBSelect->SetValue(3);
    screen->abServerToggle->SetIsOn(true);
    screen->directLoginToggle->SetIsOn(true);
    screen->directLoginToggle->SetIsOn(false);
    EXPECT_EQ(SettingsStore::GetString("ServerType"), "official");
    EXPECT_EQ(SettingsStore::GetString("ResourceDatabase"), "release");
    EXPECT_EQ(SettingsStore::GetInt("ABServerUseB"), 1);
    EXPECT_EQ(SettingsStore::GetInt("DirectLogin"), 0);
}

TEST_F(UIDebugSettingTest, RefusedAccountsKeepTheScreenOpen) {
    struct Case {
        const char* account;
        const char* toast;
    };
    const Case cases[] = {{"", "账号不能为空"}, {"null", "账号为空或者包含非法字符"}, {"te st", "账号为空或者包含非法字符"}};
    auto screen = Open();
    ASSERT_TRUE(screen);
    for (const auto& c : cases) {
        screen->nameInput->SetText(c.account);
        screen->ClickLaunch();
        EXPECT_EQ(ToastText(), c.toast) << "account '" << c.account << "'";
        EXPECT_FALSE(SettingsStore::HasKey("Account"));
        player->Step();
        EXPECT_TRUE(screen);
    }
    EXPECT_EQ(launched, 0);
}

}  // namespace
