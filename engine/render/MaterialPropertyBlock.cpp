/*
 * Keeps float and colour overrides in two small lists searched from the front. Setters overwrite
 * an existing entry or append one, so an id occurs at most once per list, and the overloads taking
 * a name first turn it into an id through Shader::PropertyToID.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/assets/Shader.h"

namespace Engine {

void MaterialPropertyBlock::SetFloat(int nameID, float value) {
    for (auto& f : m_Floats)
        if (f.nameID == nameID) {
            f.value = value;
            return;
        }
    m_Floats.push_back({nameID, value});
}

void MaterialPropertyBlock::SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }

void MaterialPropertyBlock::SetColor(int nameID, Color value) {
    for (auto& c : m_Colors)
        if (c.nameID == nameID) {
            c.value = value;
            return;
        }
    m_Colors.push_back({nameID, value});
}

void MaterialPropertyBlock::SetColor(const std::string& name, Color value) { SetColor(Shader::PropertyToID(name), value); }

float MaterialPropertyBlock::GetFloat(int nameID) const {
    const FloatEntry* f = FindFloat(nameID);
    // A stored 0 and a missing entry look the same here; HasFloat tells them apart.
    return f ? f->value : 0.0f;
}

Color MaterialPropertyBlock::GetColor(int nameID) const {
    const ColorEntry* c = FindColor(nameID);
    return c ? c->value : Color{0, 0, 0, 0};
}

void MaterialPropertyBlock::Clear() {
    m_Floats.clear();
    m_Colors.clear();
}

// The pointer goes into the vector, so it holds only until the next append or Clear.
const MaterialPropertyBlock::FloatEntry* MaterialPropertyBlock::FindFloat(int nameID) const {
    for (auto& f : m_Floats)
        if (f.nameID == nameID) return &f;
    return nullptr;
}

const MaterialPropertyBlock::ColorEntry* MaterialPropertyBlock::FindColor(int nameID) const {
    for (auto& c : m_Colors)
        if (c.nameID == nameID) return &c;
    return nullptr;
}

}  // namespace Engine
