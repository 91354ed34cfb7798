#pragma once
// Shadow: draws a copy of the graphic's mesh behind it, offset by effectDistance,
// in effectColor (times the graphic's own alpha when useGraphicAlpha).
#include "engine/core/FieldVisitor.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace Engine {

class Shadow : public UIBehaviour, public IMeshModifier {
    QX_OBJECT("Shadow")
public:
    Color GetEffectColor() const { return m_EffectColor; }
    void SetEffectColor(Color c) { m_EffectColor = c; Dirty(); }
    Vector2 GetEffectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(Vector2 d);
    bool GetUseGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool v) { m_UseGraphicAlpha = v; Dirty(); }

    void ModifyMesh(VertexHelper& vh) override;
    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override { Dirty(); }
    // Appends to `verts` a copy of verts[start, end) shifted by (x, y) in the effect colour.
    void ApplyShadow(std::vector<UIVertex>& verts, size_t start, size_t end, float x, float y) const;
    void Dirty();

    Color m_EffectColor{0, 0, 0, 0.5f};
    Vector2 m_EffectDistance{1, -1};
    bool m_UseGraphicAlpha = true;
};

}  // namespace Engine
