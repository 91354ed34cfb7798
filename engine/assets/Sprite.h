#pragma once
// A sprite: a rectangle of a texture (in pixels from the texture's bottom-left corner)
// with a pivot (normalised, (0.5, 0.5) is the centre) and a border (left, bottom,
// right, top, in pixels) that sliced and tiled images keep unscaled.
#include "engine/assets/Texture2D.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

class Sprite : public Object {
    QX_OBJECT("Sprite")
public:
    static Ref<Sprite> Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                              Vector4 border = {});

    Ref<Texture2D> GetTexture() const { return m_Texture; }
    const Rect& GetRect() const { return m_Rect; }
    const Vector2& GetPivot() const { return m_Pivot; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    const Vector4& GetBorder() const { return m_Border; }
    // The sprite's rectangle in texture coordinates (0..1): xMin, yMin, xMax, yMax.
    Vector4 OuterUV() const;
    // The same, inside the border.
    Vector4 InnerUV() const;
    void Fields(FieldVisitor& v) override;

private:
    Ref<Texture2D> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = 100.0f;
    Vector4 m_Border;
};

}  // namespace Engine
