#pragma once
// The set of asset entries the authoring tool marks for bundling. Stored as a list;
// at run time only reading it means anything, the editing operations do nothing.
#include "engine/resources/ScriptableObject.h"

#include <set>
#include <string>
#include <vector>

namespace QXGame::Resource {

class AssetEntrySet : public Engine::ScriptableObject {
    QX_OBJECT("AssetEntrySet")
public:
    static constexpr const char* ResourceName = "AssetEntrySet";
    // The packaged set, or an empty one when the package has none.
    static AssetEntrySet& Instance();

    void AddEntry(const std::string& guid);
    void RemoveEntry(const std::string& guid);
    void ClearMissingEntry();
    bool IsAssetEntry(const std::string& path) const;
    const std::set<std::string>& Entries() const { return m_EntrySet; }

    // Stores the list rebuilt from the set; after loading, adds every list element to the set.
    void Fields(Engine::FieldVisitor& v) override;

private:
    static inline Engine::Ref<AssetEntrySet> s_Instance;
    std::vector<std::string> m_EntryList;
    std::set<std::string> m_EntrySet;
};

}  // namespace QXGame::Resource
