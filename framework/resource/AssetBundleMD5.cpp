#include "framework/resource/AssetBundleMD5.h"

#include "framework/resource/BundleName.h"
#include "framework/resource/SerializationLog.h"

namespace QXGame::Resource {

void AssetBundleMD5::Serialize(BinaryWriter& bw) const {
    try {
        MD5Map.Write(bw);
    } catch (const std::exception& e) {
        LogSerializationFailure("Can not Serialize AssetMD5, Reason: ", e, "QXGame::Resource::AssetBundleMD5::Serialize");
    }
}

bool AssetBundleMD5::Deserialize(BinaryReader& br) {
    try {
        int32_t count = br.ReadInt32();
        if (count < 0) throw std::runtime_error("Negative pair count " + std::to_string(count) + ".");
        for (int32_t i = 0; i < count; ++i) {
            std::string key = br.ReadString();
            std::string value = br.ReadString();
            RequireSafeBundleName(key, "Bundle name");
            Set(key, value);
        }
        return true;
    } catch (const std::exception& e) {
        LogSerializationFailure("Can not Deserialize AssetMD5, Reason: ", e,
                                "QXGame::Resource::AssetBundleMD5::Deserialize (byte " + std::to_string(br.Position()) + ")");
        return false;
    }
}

}  // namespace QXGame::Resource
