#pragma once
// The application's version text and version code as the build recorded them.
#include "engine/resources/ScriptableObject.h"

#include <cstdint>
#include <string>

namespace QXGame {

class BuildVersion : public Engine::ScriptableObject {
    QX_OBJECT("BuildVersion")
public:
    static constexpr const char* ResourceName = "BuildVersion";
    static BuildVersion& Instance();

    const std::string& Version() const { return version; }
    int32_t VersionCode() const { return versionCode; }
    // Raising the version belongs to the build tools; the player never changes it.
    void AddVersion() {}

    void Fields(Engine::FieldVisitor& v) override;

    std::string version = "0.0.1";
    int32_t versionCode = 1;

private:
    static inline Engine::Ref<BuildVersion> instance;
};

}  // namespace QXGame
