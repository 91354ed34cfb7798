#pragma once
// A font asset of the text-mesh renderer: the source font whose metrics lay the
// text out, and the font's own material (outline and underlay parameters live on
// materials, so texts that share settings share a material).
#include "engine/assets/Material.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Font.h"

namespace Engine {

class MeshFontAsset : public Object {
    QX_OBJECT("MeshFontAsset")
public:
    Ref<Font> GetSourceFont() const { return m_SourceFont ? m_SourceFont : Font::GetDefault(); }
    void SetSourceFont(Ref<Font> f) { m_SourceFont = std::move(f); }
    // The material every text of this font starts with.
    Ref<Material> GetMaterial() const { return m_Material; }
    void SetMaterial(Ref<Material> m) { m_Material = std::move(m); }
    void Fields(FieldVisitor& v) override;

private:
    Ref<Font> m_SourceFont;
    Ref<Material> m_Material;
};

}  // namespace Engine
