#include "framework/resource/AssetMap.h"

#include "framework/resource/BundleName.h"
#include "framework/resource/SerializationLog.h"

namespace QXGame::Resource {

void AssetMap::Add(const std::string& assetPath, const std::string& assetBundleName) { m_AssetDict.Add(assetPath, assetBundleName); }

void AssetMap::Serialize(BinaryWriter& bw) const {
    try {
        m_AssetDict.Write(bw);
    } catch (const std::exception& e) {
        LogSerializationFailure("Can not Serialize AssetMap, Reason: ", e, "QXGame::Resource::AssetMap::Serialize");
    }
}

bool AssetMap::Deserialize(BinaryReader& br) {
    try {
        int32_t count = br.ReadInt32();
        if (count < 0) throw std::runtime_error("Negative pair count " + std::to_string(count) + ".");
        for (int32_t i = 0; i < count; ++i) {
            std::string key = br.ReadString();
            std::string value = br.ReadString();
            RequireSafeBundleName(value, "Bundle name");
            Add(key, value);
        }
        return true;
    } catch (const std::exception& e) {
        LogSerializationFailure("Can not Deserialize AssetMap, Reason: ", e,
                                "QXGame::Resource::AssetMap::Deserialize (byte " + std::to_string(br.Position()) + ")");
        return false;
    }
}

}  // namespace QXGame::Resource
