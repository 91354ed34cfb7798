#pragma once
// Renderer: draws its object with shared materials, or with its own material
// instance once `GetMaterial` was asked for, and with an optional property block
// whose values win over the materials'.
#include "engine/assets/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace Engine {

class Renderer : public Behaviour {
    QX_OBJECT("Renderer")
public:
    // The first shared material, or null.
    Ref<Material> GetSharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material);
    const std::vector<Ref<Material>>& GetSharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) {
        m_Materials = std::move(materials);
        m_Instance = nullptr;
    }
    // This renderer's own copy of its first material, made on first use (from the
    // shared one, or blank when there is none) and drawn from then on.
    Ref<Material> GetMaterial();
    bool HasMaterialInstance() const { return static_cast<bool>(m_Instance); }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_PropertyBlock = block; }
    // Copies the block in use into `block` (empty when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_PropertyBlock; }
    const MaterialPropertyBlock& PropertyBlock() const { return m_PropertyBlock; }
    bool HasPropertyBlock() const { return !m_PropertyBlock.IsEmpty(); }

    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // A float parameter as drawn: the block's value, else the first material's.
    float DrawnFloat(int nameID) const;

    void Fields(FieldVisitor& v) override;

private:
    std::vector<Ref<Material>> m_Materials;
    Ref<Material> m_Instance;
    MaterialPropertyBlock m_PropertyBlock;
    int m_SortingOrder = 0;
};

}  // namespace Engine
