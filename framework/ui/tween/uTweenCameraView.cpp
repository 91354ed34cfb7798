/*
 * Writes each tweened value to the camera's orthographic size, looking the camera up while the
 * reference is empty.
 */
#include "framework/ui/tween/uTweenCameraView.h"

#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenCameraView, Engine::ValueTweener)

void uTweenCameraView::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    if (!Camera) Camera = GetComponent<Engine::Camera>();
    if (Camera) Camera->SetOrthographicSize(value);
}

}  // namespace QXGame
