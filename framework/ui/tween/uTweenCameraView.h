#pragma once
// Zooms the orthographic camera on its object (its orthographic size).
#include "engine/animation/ValueTweener.h"
#include "engine/render/Camera.h"

namespace QXGame {

class uTweenCameraView : public Engine::ValueTweener {
    QX_OBJECT("uTweenCameraView")
public:
    Engine::Ref<Engine::Camera> Camera;

protected:
    void OnValueUpdate(float value, bool isFinished) override;
};

}  // namespace QXGame
