#pragma once
// A named test deck: the towers, their effects and recorded battle data.
#include "engine/resources/ScriptableObject.h"
#include "framework/debug/DefaultTowerInfo.h"

#include <string>
#include <vector>

namespace QXGame {

class DebugTowerConfig : public Engine::ScriptableObject {
    QX_OBJECT("DebugTowerConfig")
public:
    void Fields(Engine::FieldVisitor& v) override;

    std::string name;
    std::vector<DefaultTowerInfo> towerList;
    std::vector<DefaultTowerInfo> towerEffect;
    std::vector<std::string> recordedDataList;
};

}  // namespace QXGame
