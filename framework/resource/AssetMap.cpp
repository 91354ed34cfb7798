/*
 * Fills, saves and restores the asset-to-bundle table through the shared pair-table code.
 */
#include "framework/resource/AssetMap.h"

#include "framework/resource/BundleName.h"
#include "framework/resource/PairTableIO.h"

namespace QXGame::Resource {

void AssetMap::Add(const std::string& assetPath, const std::string& assetBundleName) { m_AssetDict.Add(assetPath, assetBundleName); }

void AssetMap::Serialize(BinaryWriter& bw) const { PairTableIO::Write(m_AssetDict, bw, "AssetMap", "AssetMap"); }

bool AssetMap::Deserialize(BinaryReader& br) {
    return PairTableIO::Read(br, "AssetMap", "AssetMap", [this](const std::string& key, const std::string& value) {
        // Here the bundle name is the value, so the value is checked and not the key. Add then
        // throws on a repeated path instead of remapping it.
        RequireSafeBundleName(value, "Bundle name");
        Add(key, value);
    });
}

}  // namespace QXGame::Resource
