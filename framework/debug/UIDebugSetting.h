#pragma once
// The debug launch screen of development packages: the developer picks the content
// line, the server, an account, direct login and the second bundle server, then
// launches. Every choice is kept in the settings store and restored next time.
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <string>
#include <vector>

namespace QXGame {

class UIDebugSetting : public Engine::ScriptComponent {
    QX_OBJECT("UIDebugSetting")
public:
    static constexpr const char* ABServerUseBKey = "ABServerUseB";

    void Show(std::function<void()> callback) { closeCallback = std::move(callback); }
    void ClickLaunch();

    void Fields(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::Dropdown> resDBSelect;
    Engine::Ref<Engine::Dropdown> serverSelect;
    Engine::Ref<Engine::InputField> nameInput;
    Engine::Ref<Engine::Toggle> directLoginToggle;
    Engine::Ref<Engine::Toggle> abServerToggle;
    // Run after a successful launch; the start screen sets it right after creating the screen.
    std::function<void()> closeCallback;

protected:
    void Awake() override;

private:
    void OnResDBChanged(int index);
    void OnServerChanged(int index);
    void OnDirectLoginChanged(bool on);
    void OnABServerChanged(bool on);
    static void Restore(Engine::Dropdown& list, const std::vector<std::string>& entries, const std::string& stored);

    std::vector<std::string> resDBs;
};

}  // namespace QXGame
