/*
 * Provides the shared asset entry set and its stored form, with the editing calls left empty. The
 * first request loads the packaged resource or creates an empty set, and later requests return the
 * kept object.
 */
#include "framework/resource/AssetEntrySet.h"

#include "engine/core/FieldVisitor.h"
#include "engine/resources/BuiltinResources.h"

namespace QXGame::Resource {

QX_REGISTER_TYPE(AssetEntrySet, Engine::ScriptableObject)

AssetEntrySet& AssetEntrySet::Instance() {
    if (!s_Instance) {
        s_Instance = Engine::BuiltinResources::Load<AssetEntrySet>(ResourceName);
        if (!s_Instance) s_Instance = Engine::ScriptableObject::CreateInstance<AssetEntrySet>();
    }
    return *s_Instance;
}

// Editing the set belongs to the authoring tool; a player has none.
void AssetEntrySet::AddEntry(const std::string&) {}
void AssetEntrySet::RemoveEntry(const std::string&) {}
void AssetEntrySet::ClearMissingEntry() {}
bool AssetEntrySet::IsAssetEntry(const std::string&) const { return false; }

void AssetEntrySet::Fields(Engine::FieldVisitor& v) {
    ScriptableObject::Fields(v);
    // Rebuilding the list first lets a saving visitor see the current entries, in the set's sorted
    // order. The insert afterwards only adds, so entries already in the set survive a load.
    m_EntryList.assign(m_EntrySet.begin(), m_EntrySet.end());
    v.Field("m_EntryList", m_EntryList);
    m_EntrySet.insert(m_EntryList.begin(), m_EntryList.end());
}

}  // namespace QXGame::Resource
