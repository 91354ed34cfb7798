#pragma once
// Stateless helpers of the framework kit: text joining, settings-store wrappers,
// the user-agreement flag, parsing and conversion, version comparison, HMAC.
#include <string>
#include <vector>

namespace QXGame::Common {

class FrameworkUtils {
public:
    FrameworkUtils() = delete;

    // The pieces with combineStr between neighbours; empty for no pieces.
    static std::string CombineStrWith(const std::string& combineStr, const std::vector<std::string>& stringParams);
};

}  // namespace QXGame::Common
