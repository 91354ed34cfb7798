/*
 * Plain data for one player of a test battle. Fields hands the members to a visitor under string
 * keys, and the elements of the four lists are structs with a Fields method of their own, so a
 * visitor can descend into them.
 */
#pragma once
// A player of a test battle.
#include "engine/core/FieldVisitor.h"
#include "framework/debug/PropAddInfo.h"
#include "framework/debug/SummonerInfo.h"
#include "framework/debug/SupportData.h"
#include "framework/debug/TowerInfo.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace QXGame {

struct DebugPlayer {
    int32_t uid = 1;
    std::string name = "noname";
    int32_t level = 1;
    std::vector<TowerInfo> takeTowerList;
    std::vector<SummonerInfo> summonerData;
    int32_t battleSummoner = 0;
    std::vector<PropAddInfo> propAddList;
    std::vector<SupportData> supportData;
    // The keys repeat the member names. A new member stays invisible to visitors until it gets a
    // line here.
    void Fields(Engine::FieldVisitor& v) {
        v.Field("uid", uid);
        v.Field("name", name);
        v.Field("level", level);
        v.Field("takeTowerList", takeTowerList);
        v.Field("summonerData", summonerData);
        v.Field("battleSummoner", battleSummoner);
        v.Field("propAddList", propAddList);
        v.Field("supportData", supportData);
    }

};

}  // namespace QXGame
