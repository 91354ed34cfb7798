/*
 * Stores a material's parameters as short named lists searched from the front, one list per value
 * type. Setters overwrite the entry of that name or append one, so they add no duplicates, and
 * getters fall back to a neutral value. The shader is consulted only for which properties exist
 * and for the queue when the material sets none.
 */
#include "engine/assets/Material.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(Material, Object)

void Material::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_Shader", m_Shader);
    v.Field("m_Floats", m_Floats);
    v.Field("m_Colors", m_Colors);
    v.Field("m_Textures", m_Textures);
    v.Field("m_ShaderKeywords", m_Keywords);
    v.Field("m_RenderQueue", m_RenderQueue);
}

// The property copy leaves out shader and name, so both are set here; textures are shared with the
// source through their references, not duplicated.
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
    for (auto& t : m_Textures)
        if (t.name == name) return true;
    // A property the shader declares counts even if the material holds no value for it, so a true
    // result does not mean that a getter finds a stored one.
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
    // A missing colour reads as transparent black, the same as one stored with that value;
    // SetsColor tells the two apart.
    return Color{0, 0, 0, 0};
}

bool Material::SetsColor(const std::string& name) const {
    for (auto& c : m_Colors)
        if (c.name == name) return true;
    return false;
}

void Material::SetTexture(const std::string& name, Ref<Texture2D> texture) {
    for (auto& t : m_Textures)
        if (t.name == name) {
            t.value = std::move(texture);
            return;
        }
    m_Textures.push_back({name, std::move(texture)});
}

Ref<Texture2D> Material::GetTexture(const std::string& name) const {
    for (auto& t : m_Textures)
        if (t.name == name) return t.value;
    return nullptr;
}

// With the queue at -1 and a shader queue of 3000 the result is 3000, which IsTransparent compares
// with 2501.
int Material::DrawnRenderQueue() const {
    if (m_RenderQueue >= 0) return m_RenderQueue;
    return m_Shader ? m_Shader->RenderQueue() : Shader::kGeometryQueue;
}

void Material::EnableKeyword(const std::string& keyword) {
    // The check keeps each keyword listed once, in the order of enabling.
    if (!IsKeywordEnabled(keyword)) m_Keywords.push_back(keyword);
}

void Material::DisableKeyword(const std::string& keyword) {
    // std::remove only moves the kept keywords forward; erase then cuts off the leftover tail.
    m_Keywords.erase(std::remove(m_Keywords.begin(), m_Keywords.end(), keyword), m_Keywords.end());
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(m_Keywords.begin(), m_Keywords.end(), keyword) != m_Keywords.end();
}

// Replaces the lists outright, so parameters that only this material had are lost. The shader
// stays as it was.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    m_Floats = other.m_Floats;
    m_Colors = other.m_Colors;
    m_Textures = other.m_Textures;
    m_Keywords = other.m_Keywords;
    m_RenderQueue = other.m_RenderQueue;
}

}  // namespace Engine
