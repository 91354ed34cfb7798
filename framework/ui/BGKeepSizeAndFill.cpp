/*
 * On waking, scales the rectangle by a factor taken from the screen's shape, then shifts it
 * vertically by the launcher's band. The size is read before the pivot and anchors change and
 * written back after them.
 */
#include "framework/ui/BGKeepSizeAndFill.h"

#include "engine/platform/Device.h"
#include "engine/scene/RectTransform.h"
#include "framework/ui/LauncherScreenAdaptation.h"

namespace QXGame {

QX_REGISTER_TYPE(BGKeepSizeAndFill, Engine::ScriptComponent)

float BGKeepSizeAndFill::CoverScale(int screenWidth, int screenHeight) {
    // A 1080 by 1920 screen has r = 0.5625 and gives 1.125; a 1080 by 2400 one has r = 0.45 and
    // gives about 1.11. A height of zero or less leaves the size alone.
    if (screenHeight <= 0) return 1;
    float r = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (r > 0.5f) return 2 * r;
    if (r < 0.5f) return 0.5f / r;
    return 1;
}

void BGKeepSizeAndFill::Awake() {
    auto* rect = dynamic_cast<Engine::RectTransform*>(&GetTransform());
    if (!rect) return;
    float k = CoverScale(Engine::Screen::Width(), Engine::Screen::Height());
    Engine::Vector2 size = rect->GetRect().size() * k;
    if (!preservePivot) rect->SetPivot({0.5f, 1});
    if (!preserveAnchorMinMax) {
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
    }
    // Sized after the anchors are final, so stretched anchors cannot add the parent's size.
    rect->SetSizeWithCurrentAnchors(0, size.x);
    rect->SetSizeWithCurrentAnchors(1, size.y);
    rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, LauncherScreenAdaptation::ForObject(*rect)});
}

void BGKeepSizeAndFill::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("preservePivot", preservePivot);
    v.Field("preserveAnchorMinMax", preserveAnchorMinMax);
}

}  // namespace QXGame
