#pragma once
// Atlas tag (the atlas file name without extension) to the atlas asset path ("atlas_map.bytes").
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/OrderedStringMap.h"

#include <optional>
#include <string>
#include <vector>

namespace QXGame::Resource {

class SpriteAtlasMap {
public:
    // Throws std::invalid_argument with the duplicate-name message when the tag is present.
    void Add(const std::string& tag, const std::string& fullPath);
    std::optional<std::string> GetAtlasPath(const std::string& tag) const { return m_TagMap.Get(tag); }
    // Writes count and pairs; a failure is logged, nothing is returned.
    void Serialize(BinaryWriter& bw) const;
    // Adds the pairs of the file; false, with the pairs read so far kept, on a failure.
    bool Deserialize(BinaryReader& br);
    const OrderedStringMap& Pairs() const { return m_TagMap; }

private:
    OrderedStringMap m_TagMap;
};

}  // namespace QXGame::Resource
