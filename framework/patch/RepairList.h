#pragma once
// The repair list (class SpecialRepair): numbered entries of bundle names that every
// device must examine and fetch again once, without a new patch version. The device
// remembers the highest entry it completed under "LocalSpecialRepairVersion".
#include "engine/runtime/Routine.h"
#include "framework/patch/SingleRepairInfo.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace QXGame::Patch {

class SpecialRepair {
public:
    Engine::Routine Download();
    void ParseJsonData(const std::string& content);
    bool HasSpecialRepair() const { return !repairDic.empty(); }
    bool NeedRepair(const std::string& res) const { return repairDic.count(res) > 0; }
    void RepairFinish();

    std::optional<std::vector<SingleRepairInfo>> cfgList;
    std::map<std::string, bool> repairDic;
    static inline const std::string localVersionKey = "LocalSpecialRepairVersion";
};

}  // namespace QXGame::Patch
