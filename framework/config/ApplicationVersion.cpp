/*
 * Lists the package identity's three stored strings for a field visitor and fetches the shared
 * instance through the packaged-setting loader, using the type's resource name.
 */
#include "framework/config/ApplicationVersion.h"

#include "engine/core/FieldVisitor.h"
#include "framework/config/PackagedSettingLoader.h"

namespace QXGame {

QX_REGISTER_TYPE(ApplicationVersion, Engine::ScriptableObject)

ApplicationVersion& ApplicationVersion::Instance() { return Config::LoadPackagedSetting(instance, ResourceName); }

void ApplicationVersion::Fields(Engine::FieldVisitor& v) {
    // The base class's fields are visited before this class's own.
    ScriptableObject::Fields(v);
    v.Field("m_PatchVersion", m_PatchVersion);
    v.Field("m_ChannelID", m_ChannelID);
    v.Field("m_resourceDatabase", m_resourceDatabase);
}

}  // namespace QXGame
