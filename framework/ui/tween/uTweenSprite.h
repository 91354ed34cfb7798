#pragma once
// Shows the sprite of a list that the tweened value indexes (floor of the value,
// held to the list), on a sprite renderer or a UI image of its object.
#include "engine/animation/ValueTweener.h"
#include "engine/assets/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include <vector>

namespace QXGame {

class uTweenSprite : public Engine::ValueTweener {
    QX_OBJECT("uTweenSprite")
public:
    enum class SpriteType { SpriteRenderer = 0, Image = 1 };

    SpriteType spriteType = SpriteType::SpriteRenderer;
    std::vector<Engine::Ref<Engine::Sprite>> sprites;
    Engine::Ref<Engine::SpriteRenderer> m_spriteRenderer;
    Engine::Ref<Engine::Image> m_image;
    int currentIndex = -1;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    // Looks up the renderer or image only; the factor keeps its value.
    void Awake() override { FindTarget(); }
    void OnValueUpdate(float value, bool isFinished) override;

private:
    void FindTarget();
};

}  // namespace QXGame

QX_ENUM_NAME(QXGame::uTweenSprite::SpriteType, "uTweenSprite.SpriteType")
