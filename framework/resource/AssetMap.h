#pragma once
// Asset path to the name of the bundle that holds it ("asset_map.bytes").
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/OrderedStringMap.h"

#include <optional>
#include <string>
#include <vector>

namespace QXGame::Resource {

class AssetMap {
public:
    // Throws std::invalid_argument when the path is present.
    void Add(const std::string& assetPath, const std::string& assetBundleName);
    std::optional<std::string> GetAssetBundleName(const std::string& assetName) const { return m_AssetDict.Get(assetName); }
    // Writes count and pairs; a failure is logged, nothing is returned.
    void Serialize(BinaryWriter& bw) const;
    // Adds the pairs of the file; false, with the pairs read so far kept, on a failure.
    bool Deserialize(BinaryReader& br);
    const OrderedStringMap& Pairs() const { return m_AssetDict; }

private:
    OrderedStringMap m_AssetDict;
};

}  // namespace QXGame::Resource
