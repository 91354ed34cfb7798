/*
 * Manages a renderer's materials and answers what a float parameter is when drawn. The private
 * instance also sits in the first material slot, so once GetMaterial has run, GetSharedMaterial
 * returns that instance too.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

QX_REGISTER_TYPE(Renderer, Behaviour)

void Renderer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("m_Materials", m_Materials);
    v.Field("m_SortingOrder", m_SortingOrder);
}

Ref<Material> Renderer::GetSharedMaterial() const {
    return m_Materials.empty() ? nullptr : m_Materials.front();
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    // Forgets the old instance, so the next GetMaterial copies the new material.
    m_Instance = nullptr;
    if (m_Materials.empty()) m_Materials.push_back(std::move(material));
    else m_Materials.front() = std::move(material);
}

Ref<Material> Renderer::GetMaterial() {
    if (m_Instance) return m_Instance;
    Ref<Material> shared = m_Materials.empty() ? nullptr : m_Materials.front();
    m_Instance = shared ? Material::CreateCopy(*shared) : Object::Create<Material>();
    // A copy of "Wood" is named "Wood (Instance)".
    m_Instance->SetName((shared ? shared->GetName() : std::string("Default-Material")) + " (Instance)");
    if (m_Materials.empty()) m_Materials.push_back(m_Instance);
    else m_Materials.front() = m_Instance;
    return m_Instance;
}

float Renderer::DrawnFloat(int nameID) const {
    // Asks HasFloat first because the block's GetFloat returns 0 for a missing entry, which would
    // hide the material's value.
    if (m_PropertyBlock.HasFloat(nameID)) return m_PropertyBlock.GetFloat(nameID);
    Ref<Material> m = GetSharedMaterial();
    return m ? m->GetFloat(nameID) : 0.0f;
}

}  // namespace Engine
