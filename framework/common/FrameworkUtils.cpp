#include "framework/common/FrameworkUtils.h"

namespace QXGame::Common {

std::string FrameworkUtils::CombineStrWith(const std::string& combineStr, const std::vector<std::string>& stringParams) {
    std::string out;
    for (size_t i = 0; i < stringParams.size(); ++i) {
        if (i) out += combineStr;
        out += stringParams[i];
    }
    return out;
}

}  // namespace QXGame::Common
