#pragma once
// The callback shape of a login result: success and the account text.
#include <functional>
#include <string>

namespace QXGame {

using SDKLoginCallback = std::function<void(bool success, const std::string& result)>;

}  // namespace QXGame
