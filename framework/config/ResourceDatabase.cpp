#include "framework/config/ResourceDatabase.h"

#include "engine/core/TypeRegistry.h"

namespace QXGame::Config {

namespace {
const struct ResourceDatabaseMembers {
    ResourceDatabaseMembers() {
        Engine::TypeRegistry::Get().RegisterEnum("ResourceDatabase",
                                                 {{"debug", 0}, {"test", 1}, {"check", 2}, {"release", 3}, {"editor", 4}});
    }
} registration;
}  // namespace

std::string ResourceDatabaseName(ResourceDatabase database) {
    return Engine::TypeRegistry::Get().EnumMemberName("ResourceDatabase", static_cast<int>(database));
}

}  // namespace QXGame::Config
