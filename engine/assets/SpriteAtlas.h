#pragma once
// A sprite atlas: a tag (its file name without extension) and its packed sprites by name.
#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace Engine {

class SpriteAtlas : public Object {
    QX_OBJECT("SpriteAtlas")
public:
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    int SpriteCount() const { return static_cast<int>(m_PackedSprites.size()); }
    // The packed sprite of this name, or null.
    Ref<Sprite> GetSprite(const std::string& name) const;
    std::vector<Ref<Sprite>> GetSprites() const;
    void AddSprite(Ref<Sprite> sprite) { m_PackedSprites.push_back(std::move(sprite)); }
    void Fields(FieldVisitor& v) override;

private:
    std::string m_Tag;
    std::vector<Ref<Sprite>> m_PackedSprites;
};

}  // namespace Engine
