/*
 * Checks that a string is a web address by its scheme, the start of its host and its characters,
 * and passes it to the system's opener only then.
 */
#include "framework/launcher/StoreLink.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <cctype>

namespace QXGame {

bool StoreLink::IsWebAddress(const std::string& url) {
    size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    const std::string rest = url.substr(colon + 3);
    if (rest.empty() || rest[0] == '/') return false;
    // No spaces or control characters anywhere: the opener gets one clean address.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// True means the address was handed over, not that a page appeared. UIStart quits the game on
// false.
bool StoreLink::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Engine::Debug::LogError("下载地址不是 http/https 网址，不打开：" + url);
        return false;
    }
    Engine::Application::OpenURL(url);
    return true;
}

}  // namespace QXGame
