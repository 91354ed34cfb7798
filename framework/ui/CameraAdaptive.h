#pragma once
// Widens an orthographic camera on screens narrower than the design aspect, so the
// visible width stays the design's; converts horizontal and vertical fields of view.
#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/ScriptComponent.h"

namespace QXGame {

class CameraAdaptive : public Engine::ScriptComponent {
    QX_OBJECT("CameraAdaptive")
public:
    float defaultAspect = 0.5f;
    Engine::Ref<Engine::Camera> camera;
    float oriSize = 0;

    // Degrees in, degrees out.
    static float HFov2Fov(float HFov, float aspect);
    static float Fov2HFov(float Fov, float aspect);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace QXGame
