/*
 * On Awake, sets the top offset of its rectangle to the amount LauncherScreenAdaptation gives, and
 * leaves an object without a RectTransform alone.
 */
#include "framework/ui/SafeAreaBgFix.h"

#include "engine/scene/RectTransform.h"
#include "framework/ui/LauncherScreenAdaptation.h"

namespace QXGame {

QX_REGISTER_TYPE(SafeAreaBgFix, Engine::ScriptComponent)

void SafeAreaBgFix::Awake() {
    auto* rect = dynamic_cast<Engine::RectTransform*>(&GetTransform());
    if (!rect) return;
    Engine::Vector2 offsetMax = rect->GetOffsetMax();
    // Replaces the old top offset instead of adding to it; x goes back as read, so the right edge
    // stays.
    rect->SetOffsetMax({offsetMax.x, LauncherScreenAdaptation::ForObject(*rect)});
}

}  // namespace QXGame
