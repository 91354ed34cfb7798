#pragma once
// The UI object templates the framework ships in code: "UIRootController",
// "SafeArea", "UIDialogPackage" and "Toast". They are registered with the built-in
// resources when the framework library loads; a package's Resources/ folder cannot
// shadow them, since registered documents are looked up first.
#include <nlohmann/json.hpp>

namespace QXGame {

class UIBuiltinTemplates {
public:
    static nlohmann::json UIRootControllerTemplate();
    static nlohmann::json SafeAreaTemplate();
    static nlohmann::json UIDialogPackageTemplate();
    static nlohmann::json ToastTemplate();
    // Registers every template (idempotent).
    static void Register();
};

}  // namespace QXGame
