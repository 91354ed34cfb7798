#pragma once
// SpriteRenderer: draws a sprite in the world, tinted by its colour.
#include "engine/assets/Sprite.h"
#include "engine/render/Renderer.h"

namespace Engine {

class SpriteRenderer : public Renderer {
    QX_OBJECT("SpriteRenderer")
public:
    Ref<Sprite> GetSprite() const { return m_Sprite; }
    void SetSprite(Ref<Sprite> sprite) { m_Sprite = std::move(sprite); }
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    bool GetFlipX() const { return m_FlipX; }
    void SetFlipX(bool v) { m_FlipX = v; }
    bool GetFlipY() const { return m_FlipY; }
    void SetFlipY(bool v) { m_FlipY = v; }
    // The sprite's size in world units (pixels / pixels per unit); zero without a sprite.
    Vector2 GetSize() const;

    void Fields(FieldVisitor& v) override;

private:
    Ref<Sprite> m_Sprite;
    Color m_Color = Color::white();
    bool m_FlipX = false;
    bool m_FlipY = false;
};

}  // namespace Engine
