#pragma once
// Bundle name to MD5: the record of the bundles a patch folder (or the package) holds ("AssetBundleMD5"). A later pair of a file replaces an earlier one.
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/OrderedStringMap.h"

#include <optional>
#include <string>
#include <vector>

namespace QXGame::Resource {

class AssetBundleMD5 {
public:
    void Set(const std::string& key, const std::string& md5) { MD5Map.Set(key, md5); }
    std::optional<std::string> Get(const std::string& key) const { return MD5Map.Get(key); }
    void Remove(const std::string& key) { MD5Map.Remove(key); }
    void Clear() { MD5Map.Clear(); }
    // Writes count and pairs; a failure is logged, nothing is returned.
    void Serialize(BinaryWriter& bw) const;
    // Adds the pairs of the file; false, with the pairs read so far kept, on a failure.
    bool Deserialize(BinaryReader& br);
    const OrderedStringMap& Pairs() const { return MD5Map; }

    OrderedStringMap MD5Map;
};

}  // namespace QXGame::Resource
