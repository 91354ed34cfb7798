#pragma once
// Canvas: the root of a UI tree. A root canvas in a screen-space mode covers the
// screen (or its camera's viewport): its rectangle is the screen size divided by the
// scale factor, so children lay out in design units.
#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/ScriptComponent.h"

#include <vector>

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public ScriptComponent {
    QX_OBJECT("Canvas")
public:
    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode m) { m_RenderMode = m; UpdateRootRect(); }
    Ref<Camera> GetWorldCamera() const { return m_Camera; }
    void SetWorldCamera(Ref<Camera> c) { m_Camera = std::move(c); UpdateRootRect(); }
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float d) { m_PlaneDistance = d; UpdateRootRect(); }
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    // Nested canvases share the root's scale factor.
    float GetScaleFactor() const;
    void SetScaleFactor(float f);
    float GetReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; }

    bool IsRootCanvas() const;
    Canvas* GetRootCanvas();
    // The camera that turns screen points into this canvas's space; null for overlay canvases.
    Camera* EventCamera() const;
    // Screen pixels covered by a root canvas.
    Rect PixelRect() const;

    // Sizes and places a root screen-space canvas over the screen.
    void UpdateRootRect();
    // Enabled canvases in the order they were enabled.
    static const std::vector<Canvas*>& ActiveCanvases();
    static void UpdateAllRootRects();

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_Camera;
    float m_PlaneDistance = 100;
    int m_SortingOrder = 0;
    float m_ScaleFactor = 1;
    float m_ReferencePixelsPerUnit = 100;
};

}  // namespace Engine

QX_ENUM_NAME(Engine::RenderMode, "RenderMode")
