#include "framework/resource/SpriteAtlasMap.h"

#include "framework/resource/SerializationLog.h"

#include <fmt/format.h>

#include <stdexcept>

namespace QXGame::Resource {

void SpriteAtlasMap::Add(const std::string& tag, const std::string& fullPath) {
    if (!m_TagMap.TryAdd(tag, fullPath)) throw std::invalid_argument(fmt::format("Sprite Atlas不允许文件名重名！{0}发现重名", fullPath));
}

void SpriteAtlasMap::Serialize(BinaryWriter& bw) const {
    try {
        m_TagMap.Write(bw);
    } catch (const std::exception& e) {
        LogSerializationFailure("Can not Serialize SpriteAtlasMap, Reason: ", e, "QXGame::Resource::SpriteAtlasMap::Serialize");
    }
}

bool SpriteAtlasMap::Deserialize(BinaryReader& br) {
    try {
        int32_t count = br.ReadInt32();
        if (count < 0) throw std::runtime_error("Negative pair count " + std::to_string(count) + ".");
        for (int32_t i = 0; i < count; ++i) {
            std::string key = br.ReadString();
            std::string value = br.ReadString();
            Add(key, value);
        }
        return true;
    } catch (const std::exception& e) {
        LogSerializationFailure("Can not Deserialize SpriteAtlasMap, Reason: ", e,
                                "QXGame::Resource::SpriteAtlasMap::Deserialize (byte " + std::to_string(br.Position()) + ")");
        return false;
    }
}

}  // namespace QXGame::Resource
