/*
 * Runs a launch form on top of the settings store. Awake fills the lists, attaches the change
 * listeners and restores the stored choices; later changes to the lists and toggles are written
 * back at once. The account is stored when ClickLaunch accepts it. ClickLaunch then selects the
 * content line, destroys the screen and runs closeCallback, which therefore has to be set before
 * the button is pressed.
 */
#include "framework/debug/UIDebugSetting.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/UIEventMethods.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/config/GameConfig.h"
#include "framework/config/ResourceDatabase.h"
#include "framework/resource/ResourceManager.h"
#include "framework/ui/Toast.h"

namespace QXGame {

QX_REGISTER_TYPE(UIDebugSetting, Engine::ScriptComponent)

using Config::GameConfig;
using Engine::SettingsStore;

namespace {
// The launch button of the template calls ClickLaunch by name.
const bool g_Methods = [] {
    // Registered during static initialisation, so the name can be resolved by the time a screen is
    // created. The string argument of the event is ignored.
    Engine::UIEventMethods::Register<UIDebugSetting>("ClickLaunch", [](UIDebugSetting& s, const std::string&) { s.ClickLaunch(); });
    return true;
}();

// Turns a list position into its text. A position outside the list, such as -1 or 3 in a list of
// three, gives an empty string instead of reading out of bounds.
std::string Entry(const std::vector<std::string>& entries, int index) {
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? entries[static_cast<size_t>(index)] : std::string();
}
}  // namespace

void UIDebugSetting::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("resDBSelect", resDBSelect);
    v.Field("serverSelect", serverSelect);
    v.Field("nameInput", nameInput);
    v.Field("directLoginToggle", directLoginToggle);
    v.Field("abServerToggle", abServerToggle);
}

void UIDebugSetting::Awake() {
    resDBs.clear();
    // The choices are the member names of the registered enum. If it is not registered, resDBs
    // stays empty.
    if (auto* members = Engine::TypeRegistry::Get().EnumMembers("ResourceDatabase"))
        for (auto& [name, value] : *members) resDBs.push_back(name);

    if (resDBSelect) resDBSelect->OnValueChanged().AddListener(Engine::Action<int>::Bind(this, &UIDebugSetting::OnResDBChanged));
    if (serverSelect) serverSelect->OnValueChanged().AddListener(Engine::Action<int>::Bind(this, &UIDebugSetting::OnServerChanged));
    if (directLoginToggle)
        directLoginToggle->OnValueChanged().AddListener(Engine::Action<bool>::Bind(this, &UIDebugSetting::OnDirectLoginChanged));
    if (abServerToggle) abServerToggle->OnValueChanged().AddListener(Engine::Action<bool>::Bind(this, &UIDebugSetting::OnABServerChanged));

    // Restoring goes through the lists without notifying, so nothing is written back.
    if (resDBSelect) {
        resDBSelect->ClearOptions();
        resDBSelect->AddOptions(resDBs);
        Restore(*resDBSelect, resDBs, SettingsStore::GetString(GameConfig::PrefKey_ResDatabase));
    }
    if (serverSelect) {
        serverSelect->ClearOptions();
        serverSelect->AddOptions(GameConfig::ServerNameArr);
        Restore(*serverSelect, GameConfig::ServerNameArr, SettingsStore::GetString(GameConfig::PrefKey_ServerType));
    }
    if (nameInput) nameInput->SetTextWithoutNotify(SettingsStore::GetString(GameConfig::PrefKey_Account));
    // A setting that was never stored reads as 0, which leaves the toggle off.
    if (directLoginToggle) directLoginToggle->SetIsOnWithoutNotify(SettingsStore::GetInt(GameConfig::PrefKey_DirectLogin, 0) > 0);
    if (abServerToggle) abServerToggle->SetIsOnWithoutNotify(SettingsStore::GetInt(ABServerUseBKey, 0) > 0);
}

// Selects the entry equal to the stored name. With entries A, B, C a stored "B" gives index 1; an
// empty or unknown name falls back to index 0. Because names are stored rather than positions,
// reordering a list does not change the choice.
void UIDebugSetting::Restore(Engine::Dropdown& list, const std::vector<std::string>& entries, const std::string& stored) {
    int index = 0;
    for (size_t i = 0; i < entries.size() && !stored.empty(); ++i)
        if (entries[i] == stored) {
            index = static_cast<int>(i);
            break;
        }
    list.SetValueWithoutNotify(index);
    list.RefreshShownValue();
}

void UIDebugSetting::OnResDBChanged(int index) { SettingsStore::SetString(GameConfig::PrefKey_ResDatabase, Entry(resDBs, index)); }
void UIDebugSetting::OnServerChanged(int index) {
    SettingsStore::SetString(GameConfig::PrefKey_ServerType, Entry(GameConfig::ServerNameArr, index));
}
void UIDebugSetting::OnDirectLoginChanged(bool on) { SettingsStore::SetInt(GameConfig::PrefKey_DirectLogin, on ? 1 : 0); }
void UIDebugSetting::OnABServerChanged(bool on) { SettingsStore::SetInt(ABServerUseBKey, on ? 1 : 0); }

void UIDebugSetting::ClickLaunch() {
    const std::string account = nameInput ? nameInput->GetText() : std::string();
    // Both refusals return before anything is stored, and the screen stays open for another try.
    if (account.empty()) {
        Toast::Show("账号不能为空", 2);
        return;
    }
    if (!Common::FrameworkUtils::CheckStringLegal(account)) {
        Toast::Show("账号为空或者包含非法字符", 2);
        return;
    }
    // Restoring does not notify, so a preselected entry the developer never touched may not be in
    // the store yet. Writing both selections here makes the store match what the screen shows.
    if (resDBSelect) OnResDBChanged(resDBSelect->GetValue());
    if (serverSelect) OnServerChanged(serverSelect->GetValue());
    SettingsStore::SetString(GameConfig::PrefKey_Account, account);
    const std::string database = SettingsStore::GetString(GameConfig::PrefKey_ResDatabase);
    // The name is empty when there is no list or no valid selection; "release" is used then.
    Resource::ResourceManager::Instance().SetResDatabase(database.empty() ? "release" : database);

    // Copied to a local first, because closeCallback belongs to the component that goes away with
    // the destroyed object.
    auto callback = closeCallback;
    Engine::Object::Destroy(Engine::Ref<Engine::Object>(&GetGameObject()));
    if (callback) callback();
}

}  // namespace QXGame
