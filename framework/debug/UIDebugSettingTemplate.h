#pragma once
// The debug launch screen as a built-in UI object template, "UIDebugSetting":
// two drop-down lists, the account input, two toggles and the launch button.
#include <nlohmann/json.hpp>

namespace QXGame {

class UIDebugSettingTemplate {
public:
    static nlohmann::json Template();
    // Registers it with the built-in resources (idempotent).
    static void Register();
};

}  // namespace QXGame
