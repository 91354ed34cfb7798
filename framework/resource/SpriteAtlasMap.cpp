/*
 * Keeps a table from atlas tag to asset path and moves it to and from binary through PairTableIO.
 * Deserialize feeds the pairs it reads through Add, so they meet the same duplicate check as pairs
 * added by hand.
 */
#include "framework/resource/SpriteAtlasMap.h"

#include "framework/resource/PairTableIO.h"

#include <fmt/format.h>

#include <stdexcept>

namespace QXGame::Resource {

void SpriteAtlasMap::Add(const std::string& tag, const std::string& fullPath) {
    if (!m_TagMap.TryAdd(tag, fullPath)) throw std::invalid_argument(fmt::format("Sprite Atlas不允许文件名重名！{0}发现重名", fullPath));
}

void SpriteAtlasMap::Serialize(BinaryWriter& bw) const { PairTableIO::Write(m_TagMap, bw, "SpriteAtlasMap", "SpriteAtlasMap"); }

bool SpriteAtlasMap::Deserialize(BinaryReader& br) {
    return PairTableIO::Read(br, "SpriteAtlasMap", "SpriteAtlasMap", [this](const std::string& key, const std::string& value) {
        Add(key, value);
    });
}

}  // namespace QXGame::Resource
