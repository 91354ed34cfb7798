#pragma once
// The device white list: a JSON array of device identifiers (testers). Listed devices
// get their own patch version and, optionally, a separate hotfix address.
#include "engine/runtime/Routine.h"

#include <string>
#include <vector>

namespace QXGame::Patch {

class WhiteList {
public:
    WhiteList() = default;

    Engine::Routine Download();
    // Reads a downloaded body; false (logged) when it is not a JSON array of strings.
    bool Parse(const std::string& body);
    // Exact, case-sensitive comparison.
    bool IsInWhiteList(const std::string& name) const;

    bool PlistLoaded() const { return m_PlistLoaded; }
    void SetPlistLoaded(bool value) { m_PlistLoaded = value; }

    std::vector<std::string> whiteList;

private:
    bool m_PlistLoaded = false;
};

}  // namespace QXGame::Patch
