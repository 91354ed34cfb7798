#pragma once
// One numbered entry of the special repair list: the bundles to examine again.
#include <cstdint>
#include <string>
#include <vector>

namespace QXGame::Patch {

struct SingleRepairInfo {
    int32_t version = 0;
    std::vector<std::string> resList;
};

}  // namespace QXGame::Patch
