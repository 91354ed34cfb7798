/*
 * Writes the account's five strings as one compact JSON object; empty ones are kept as empty
 * strings.
 */
#include "engine/sdk/TapTapAccount.h"

#include <nlohmann/json.hpp>

namespace Engine {

std::string TapTapAccount::ToJson() const {
    nlohmann::json j{{"openId", openId}, {"unionId", unionId}, {"name", name}, {"avatar", avatar}, {"email", email}};
    return j.dump();
}

}  // namespace Engine
