#pragma once
// Assets the package's own screens share: the common font.
#include "engine/resources/ScriptableObject.h"

namespace QXGame {

class PackageConfig : public Engine::ScriptableObject {
    QX_OBJECT("PackageConfig")
public:
    static constexpr const char* ResourceName = "Config/PackageConfig";
    static PackageConfig& Instance();

    void Fields(Engine::FieldVisitor& v) override;

    // The text-mesh font asset of the package's screens (any asset type the text renderer accepts).
    Engine::Ref<Engine::Object> commonFont;

private:
    static inline Engine::Ref<PackageConfig> instance;
};

}  // namespace QXGame
