#include "framework/resource/AssetBundleLoader.h"

#include "framework/resource/BundleName.h"

namespace QXGame::Resource {

std::string InsertBundleHash(const std::string& name, const std::string& hash) {
    static const std::string ext = ".bundle";
    std::string out;
    size_t from = 0;
    for (size_t at; (at = name.find(ext, from)) != std::string::npos; from = at + ext.size()) {
        out.append(name, from, at - from);
        out += "_" + hash + ext;
    }
    out.append(name, from, std::string::npos);
    return out;
}

void AssetBundleLoader::Deserialize(BinaryReader& reader) {
    Name = reader.ReadString();
    RequireSafeBundleName(Name, "Bundle name");
    Size = reader.ReadInt64();
    MD5 = reader.ReadString();
    Hash = reader.ReadString();
}

void AssetBundleLoader::Serialize(BinaryWriter& writer) const {
    writer.WriteString(Name);
    writer.WriteInt64(Size);
    writer.WriteString(MD5);
    writer.WriteString(Hash);
}

std::string AssetBundleLoader::NameWithHash() const { return InsertBundleHash(Name, Hash); }

}  // namespace QXGame::Resource
