#pragma once
// One pointer's state as the event system hands it to handlers.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class Camera;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Camera* eventCamera = nullptr;
    int depth = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    bool IsValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    int clickCount = 0;
    float clickTime = 0;
    bool eligibleForClick = false;
    bool used = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;     // the object that took the press (click or down handler)
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
    Camera* pressEventCamera = nullptr;
    Camera* enterEventCamera = nullptr;
    void Use() { used = true; }
};

}  // namespace Engine
