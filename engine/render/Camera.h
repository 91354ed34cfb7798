#pragma once
// Camera: looks along its transform's forward axis (+z). Orthographic cameras show
// 2 × orthographicSize world units vertically; perspective ones fieldOfView degrees.
// The aspect follows the pixel rectangle unless it was set.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Camera : public Behaviour {
    QX_OBJECT("Camera")
public:
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool v) { m_Orthographic = v; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float v) { m_OrthographicSize = v; }
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float v) { m_FieldOfView = v; }
    float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float v) { m_NearClipPlane = v; }
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float v) { m_FarClipPlane = v; }
    float GetDepth() const { return m_Depth; }
    void SetDepth(float v) { m_Depth = v; }
    // Normalised viewport rectangle on the screen.
    Rect GetRect() const { return m_Rect; }
    void SetRect(Rect r) { m_Rect = r; }
    // The layers whose renderers this camera draws (bit n: layer n); all by default.
    int GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }

    Rect GetPixelRect() const;
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    // Width / height of the pixel rectangle, or the value set with SetAspect.
    float GetAspect() const;
    void SetAspect(float aspect) { m_AspectOverride = aspect; }
    void ResetAspect() { m_AspectOverride = 0; }

    // Screen pixels (z = distance in front of the camera) to world space and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // The enabled camera tagged "MainCamera" with the greatest depth, or null.
    static Camera* Main();

    void Fields(FieldVisitor& v) override;

private:
    // Half the visible extent at a distance in front of the camera.
    Vector2 HalfExtent(float distance) const;

    bool m_Orthographic = false;
    float m_OrthographicSize = 5;
    float m_FieldOfView = 60;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000;
    float m_Depth = 0;
    Rect m_Rect{0, 0, 1, 1};
    float m_AspectOverride = 0;
    int m_CullingMask = -1;
};

}  // namespace Engine
