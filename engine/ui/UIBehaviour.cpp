/*
 * Registers the component with the canvas update from OnEnable to OnDisable, and finds its
 * rectangle by casting the transform, null without a game object.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace Engine {

RectTransform* UIBehaviour::GetRectTransform() const {
    if (!HasGameObject()) return nullptr;
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void UIBehaviour::OnEnable() { CanvasUpdateRegistry::Watch(this); }
void UIBehaviour::OnDisable() { CanvasUpdateRegistry::Unwatch(this); }

}  // namespace Engine
