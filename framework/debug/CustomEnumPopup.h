#pragma once
// Inspector hint of the authoring tool: shows an integer field as a pop-up of the
// named option table (Type selects among tables of the same name).
#include <string>
#include <utility>

namespace QXGame {

struct CustomEnumPopup {
    std::string Name;
    int Type = 0;

    CustomEnumPopup() = default;
    explicit CustomEnumPopup(int type) : Type(type) {}
    explicit CustomEnumPopup(std::string name) : Name(std::move(name)) {}
    CustomEnumPopup(std::string name, int type) : Name(std::move(name)), Type(type) {}
};

}  // namespace QXGame
