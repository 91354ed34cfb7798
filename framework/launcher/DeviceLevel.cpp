/*
 * Registers the level names at static initialisation and looks them up by number, so names and
 * values here must match the enum.
 */
#include "framework/launcher/DeviceLevel.h"

#include "engine/core/TypeRegistry.h"

namespace QXGame::Config {

namespace {
const bool g_Registered = [] {
    Engine::TypeRegistry::Get().RegisterEnum("DeviceLevel", {{"Low", 0}, {"Medium", 1}, {"High", 2}});
    return true;
}();
}  // namespace

std::string DeviceLevelName(DeviceLevel level) {
    return Engine::TypeRegistry::Get().EnumMemberName("DeviceLevel", static_cast<int>(level));
}

}  // namespace QXGame::Config
