#include "engine/assets/Material.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(Material, Object)

void Material::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_Shader", m_Shader);
    v.Field("m_Floats", m_Floats);
    v.Field("m_Colors", m_Colors);
    v.Field("m_ShaderKeywords", m_Keywords);
    v.Field("m_RenderQueue", m_RenderQueue);
}

Ref<Material> Material::CreateCopy(const Material& source) {
    auto m = Object::Create<Material>();
    m->CopyPropertiesFromMaterial(source);
    m->m_Shader = source.m_Shader;
    m->SetName(source.GetName());
    return m;
}

bool Material::HasProperty(const std::string& name) const {
    for (auto& f : m_Floats)
        if (f.name == name) return true;
    for (auto& c : m_Colors)
        if (c.name == name) return true;
    return m_Shader && m_Shader->HasProperty(name);
}

void Material::SetFloat(const std::string& name, float value) {
    for (auto& f : m_Floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    m_Floats.push_back({name, value});
}

float Material::GetFloat(const std::string& name) const {
    for (auto& f : m_Floats)
        if (f.name == name) return f.value;
    return 0.0f;
}

void Material::SetColor(const std::string& name, Color value) {
    for (auto& c : m_Colors)
        if (c.name == name) {
            c.value = value;
            return;
        }
    m_Colors.push_back({name, value});
}

Color Material::GetColor(const std::string& name) const {
    for (auto& c : m_Colors)
        if (c.name == name) return c.value;
    return Color{0, 0, 0, 0};
}

void Material::EnableKeyword(const std::string& keyword) {
    if (!IsKeywordEnabled(keyword)) m_Keywords.push_back(keyword);
}

void Material::DisableKeyword(const std::string& keyword) {
    m_Keywords.erase(std::remove(m_Keywords.begin(), m_Keywords.end(), keyword), m_Keywords.end());
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(m_Keywords.begin(), m_Keywords.end(), keyword) != m_Keywords.end();
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    m_Floats = other.m_Floats;
    m_Colors = other.m_Colors;
    m_Keywords = other.m_Keywords;
    m_RenderQueue = other.m_RenderQueue;
}

}  // namespace Engine
