#pragma once
// Checks the components of object templates and scenes against the types the
// engine and the framework register: every field a component of a known type sets
// must be one of its serialised fields, and an enumeration given by name must name
// one of its members. Types the tool does not know (those of the game's code
// module) are left to the player.
#include <nlohmann/json.hpp>

#include <string>

namespace QXTools {

class TemplateChecker {
public:
    // Throws BuildError naming the asset, the object and the field.
    static void Check(const nlohmann::json& document, const std::string& assetPath, bool isScene);
};

}  // namespace QXTools
