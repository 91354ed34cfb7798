#pragma once
// OutlineEx: an outline of a whole number of units drawn evenly all round the
// graphic (eight copies: the four sides and the four corners), for labels whose
// plain four-corner outline leaves gaps at the sides.
#include "engine/core/FieldVisitor.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace Engine {

class OutlineEx : public UIBehaviour, public IMeshModifier {
    QX_OBJECT("OutlineEx")
public:
    Color GetOutlineColor() const { return OutlineColor; }
    void SetOutlineColor(Color c) { OutlineColor = c; Dirty(); }
    int GetOutlineWidth() const { return OutlineWidth; }
    // Negative widths are taken as 0; very wide outlines are limited as a shadow's distance is.
    void SetOutlineWidth(int width);

    void ModifyMesh(VertexHelper& vh) override;
    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override { Dirty(); }
    void Dirty();

    Color OutlineColor = Color::black();
    int OutlineWidth = 1;
};

}  // namespace Engine
