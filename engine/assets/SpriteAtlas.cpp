/*
 * Looks up and lists an atlas's packed sprites, passing over empty references in the list.
 */
#include "engine/assets/SpriteAtlas.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

QX_REGISTER_TYPE(SpriteAtlas, Object)

void SpriteAtlas::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_Tag", m_Tag);
    v.Field("m_PackedSprites", m_PackedSprites);
}

// If several sprites share the name, the earliest in the list is returned.
Ref<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    for (auto& s : m_PackedSprites)
        if (s && s->GetName() == name) return s;
    return nullptr;
}

// Can be shorter than SpriteCount, which counts empty entries too.
std::vector<Ref<Sprite>> SpriteAtlas::GetSprites() const {
    std::vector<Ref<Sprite>> out;
    for (auto& s : m_PackedSprites)
        if (s) out.push_back(s);
    return out;
}

}  // namespace Engine
