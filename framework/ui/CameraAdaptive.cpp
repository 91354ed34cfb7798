/*
 * Adjusts a camera's orthographic size once, on waking, and converts angles between the two axes
 * of a view.
 */
#include "framework/ui/CameraAdaptive.h"

#include "engine/scene/GameObject.h"

#include <cmath>

namespace QXGame {

QX_REGISTER_TYPE(CameraAdaptive, Engine::ScriptComponent)

namespace {
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
}  // namespace

// The tangent of half the angle grows with the visible extent, so dividing by the aspect goes from
// width to height: 90 degrees at aspect 0.5 gives about 126.9.
float CameraAdaptive::HFov2Fov(float HFov, float aspect) { return 2 * std::atan(std::tan(HFov * kDeg2Rad / 2) / aspect) * kRad2Deg; }

float CameraAdaptive::Fov2HFov(float Fov, float aspect) { return 2 * std::atan(std::tan(Fov * kDeg2Rad / 2) * aspect) * kRad2Deg; }

void CameraAdaptive::Awake() {
    if (!camera) camera = GetGameObject().GetComponent<Engine::Camera>();
    if (!camera) return;
    oriSize = camera->GetOrthographicSize();
    float aspect = camera->GetAspect();
    // With defaultAspect 0.5, size 10 and aspect 0.4 the size becomes 12.5, and 12.5 * 0.4 equals
    // 10 * 0.5.
    if (aspect < defaultAspect) camera->SetOrthographicSize(defaultAspect * oriSize / aspect);
}

void CameraAdaptive::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("defaultAspect", defaultAspect);
    v.Field("camera", camera);
}

}  // namespace QXGame
