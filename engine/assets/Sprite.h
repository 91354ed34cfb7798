#pragma once
// A sprite: a rectangle of a texture with a pivot (normalised, (0.5, 0.5) is the centre).
#include "engine/assets/Texture2D.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

class Sprite : public Object {
    QX_OBJECT("Sprite")
public:
    static Ref<Sprite> Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    Ref<Texture2D> GetTexture() const { return m_Texture; }
    const Rect& GetRect() const { return m_Rect; }
    const Vector2& GetPivot() const { return m_Pivot; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    void Fields(FieldVisitor& v) override;

private:
    Ref<Texture2D> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = 100.0f;
};

}  // namespace Engine
