#pragma once
// The player's TapTap account as a completed login delivers it.
#include <string>

namespace Engine {

struct TapTapAccount {
    std::string openId;
    std::string unionId;
    std::string name;
    std::string avatar;
    std::string email;

    // The SDK's own JSON form of the account.
    std::string ToJson() const;
};

}  // namespace Engine
