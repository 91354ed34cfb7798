/*
 * Turns the tweened value into a list index and swaps the sprite only when that index changes. The
 * target component is looked up on demand and kept, and spriteType decides which of the two kinds
 * is used.
 */
#include "framework/ui/tween/uTweenSprite.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace QXGame {

QX_REGISTER_TYPE(uTweenSprite, Engine::ValueTweener)

namespace {
struct SpriteTypeNames {
    SpriteTypeNames() { Engine::TypeRegistry::Get().RegisterEnum("uTweenSprite.SpriteType", {{"SpriteRenderer", 0}, {"Image", 1}}); }
} g_SpriteTypeNames;
}  // namespace

void uTweenSprite::Fields(Engine::FieldVisitor& v) {
    ValueTweener::Fields(v);
    v.Field("spriteType", spriteType);
    v.Field("sprites", sprites);
}

void uTweenSprite::FindTarget() {
    if (spriteType == SpriteType::Image) {
        if (!m_image) m_image = GetComponent<Engine::Image>();
    } else if (!m_spriteRenderer) {
        m_spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    }
}

void uTweenSprite::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    if (sprites.empty()) return;  // nothing to show
    const int last = static_cast<int>(sprites.size()) - 1;
    // Compared as floats first so that a huge value cannot overflow the conversion.
    const float floored = std::floor(value);
    // With four sprites, 2.9 shows index 2, -0.5 shows 0 and 7 shows 3. The negated test also
    // sends NaN to the last sprite, so it never reaches the integer conversion.
    int index = !(floored < static_cast<float>(last)) ? last : (floored < 0 ? 0 : static_cast<int>(floored));
    if (index == currentIndex) return;
    FindTarget();
    if (spriteType == SpriteType::Image) {
        if (m_image) {
            m_image->SetSprite(sprites[static_cast<size_t>(index)]);
            // The image takes the size of each new sprite, so a size set by hand does not last.
            m_image->SetNativeSize();
        }
    } else if (m_spriteRenderer) {
        m_spriteRenderer->SetSprite(sprites[static_cast<size_t>(index)]);
    }
    currentIndex = index;
}

}  // namespace QXGame
