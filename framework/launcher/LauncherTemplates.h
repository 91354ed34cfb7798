#pragma once
// The launcher's own screens as built-in UI object templates: "UIStart" and
// "UIUserAgreement". They are registered with the built-in resources when the framework
// library loads; a package may restyle them only by shipping templates of its own kind.
#include <nlohmann/json.hpp>

namespace QXGame {

class LauncherTemplates {
public:
    static nlohmann::json UIStartTemplate();
    static nlohmann::json UIUserAgreementTemplate();
    // Registers both (idempotent).
    static void Register();
};

}  // namespace QXGame
