#pragma once
// Skeleton data of the skeletal-animation runtime: the exported skeleton document,
// its scale and the textures its atlas pages use.
#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace Engine {

class SkeletonData : public Object {
    QX_OBJECT("SkeletonData")
public:
    const std::string& SkeletonJson() const { return m_SkeletonJson; }
    const std::string& AtlasText() const { return m_AtlasText; }
    float Scale() const { return m_Scale; }
    const std::vector<Ref<Texture2D>>& Textures() const { return m_Textures; }
    void Fields(FieldVisitor& v) override;

private:
    std::string m_SkeletonJson;
    std::string m_AtlasText;
    float m_Scale = 1.0f;
    std::vector<Ref<Texture2D>> m_Textures;
};

}  // namespace Engine
