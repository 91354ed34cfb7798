#pragma once
// A PvP test battle: the round, the teammate and the opponents.
#include "engine/core/FieldVisitor.h"
#include "framework/debug/PvpPlayerArchive.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace QXGame {

struct PvpBattleData {
    int32_t roundIndex = 1;
    PvpPlayerArchive teammateArchive;
    std::vector<PvpPlayerArchive> opponentArchiveList;
    void Fields(Engine::FieldVisitor& v) {
        v.Field("roundIndex", roundIndex);
        v.Field("teammateArchive", teammateArchive);
        v.Field("opponentArchiveList", opponentArchiveList);
    }

};

}  // namespace QXGame
