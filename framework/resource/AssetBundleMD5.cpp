/*
 * Saves and restores the bundle-name-to-MD5 table through the shared pair-table code, putting each
 * name through the bundle-name check before it is stored.
 */
#include "framework/resource/AssetBundleMD5.h"

#include "framework/resource/BundleName.h"
#include "framework/resource/PairTableIO.h"

namespace QXGame::Resource {

void AssetBundleMD5::Serialize(BinaryWriter& bw) const { PairTableIO::Write(MD5Map, bw, "AssetMD5", "AssetBundleMD5"); }

bool AssetBundleMD5::Deserialize(BinaryReader& br) {
    return PairTableIO::Read(br, "AssetMD5", "AssetBundleMD5", [this](const std::string& key, const std::string& value) {
        RequireSafeBundleName(key, "Bundle name");
        Set(key, value);
    });
}

}  // namespace QXGame::Resource
