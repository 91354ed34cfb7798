#pragma once
// Graphic: a UI component that draws a mesh inside its rectangle. Changes mark its
// layout, vertices or material dirty; the canvas update rebuilds the mesh before
// drawing. The built mesh (after mesh effects) is kept for hit tests and tests.
#include "engine/assets/Material.h"
#include "engine/core/Math.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

#include <vector>

namespace Engine {

class Camera;
class Canvas;

class Graphic : public UIBehaviour, public ICanvasElement {
    QX_OBJECT("Graphic")
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color c);
    bool GetRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool v) { m_RaycastTarget = v; }
    // Extra margins (left, bottom, right, top) that shrink the hit area.
    Vector4 GetRaycastPadding() const { return m_RaycastPadding; }
    void SetRaycastPadding(Vector4 p) { m_RaycastPadding = p; }
    Ref<Material> GetMaterial() const { return m_Material; }
    void SetMaterial(Ref<Material> m) { m_Material = std::move(m); SetMaterialDirty(); }

    // The nearest enabled canvas at or above this object.
    Canvas* GetCanvas() const;
    // A multiplier on the vertex colours set by selectables (colour tint transitions).
    Color GetTint() const { return m_Tint; }
    void SetTint(Color c);
    // The product of the alphas of the canvas groups above (up to one that ignores its parents).
    float GetInheritedAlpha() const;

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    bool IsVerticesDirty() const { return m_VertsDirty; }

    void Rebuild(CanvasUpdate stage) override;
    Transform* ElementTransform() const override;
    // Builds the mesh now (what the canvas update does for a dirty graphic).
    void UpdateGeometry();
    const std::vector<UIVertex>& MeshVertices() const { return m_MeshVertices; }
    const std::vector<int>& MeshIndices() const { return m_MeshIndices; }

    // True when the screen point may hit this graphic: canvas groups that block no
    // raycasts and other raycast filters above it say no.
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera) const;
    // The rectangle, snapped to whole pixels for screen-space canvases.
    Rect GetPixelAdjustedRect() const;
    Vector2 PixelAdjustPoint(Vector2 point) const;
    virtual void SetNativeSize() {}
    // Whether the mesh hook of the older mesh path is kept (only the vertex helper path exists here).
    bool UsesLegacyMeshGeneration() const { return useLegacyMeshGeneration; }

    void Fields(FieldVisitor& v) override;

protected:
    // The default mesh is one quad over the rectangle.
    virtual void OnPopulateMesh(VertexHelper& vh);
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;
    void OnCanvasGroupChanged() override;
    void OnDidApplyAnimationProperties() override;
    void OnDestroy() override;

    // Unset by graphics built only through the vertex helper.
    bool useLegacyMeshGeneration = true;

    Color m_Color = Color::white();
    bool m_RaycastTarget = true;
    Vector4 m_RaycastPadding;
    Ref<Material> m_Material;

private:
    Color m_Tint = Color::white();
    bool m_VertsDirty = false;
    bool m_MaterialDirty = false;
    std::vector<UIVertex> m_MeshVertices;
    std::vector<int> m_MeshIndices;
};

}  // namespace Engine
