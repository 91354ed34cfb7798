#pragma once
// A graphic that masks (when present) may clip.
#include "engine/ui/Graphic.h"

namespace Engine {

class MaskableGraphic : public Graphic {
    QX_OBJECT("MaskableGraphic")
public:
    bool GetMaskable() const { return m_Maskable; }
    void SetMaskable(bool v) { m_Maskable = v; SetMaterialDirty(); }
    void Fields(FieldVisitor& v) override;

protected:
    bool m_Maskable = true;
};

}  // namespace Engine
