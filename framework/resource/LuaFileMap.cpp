#include "framework/resource/LuaFileMap.h"

#include "framework/resource/SerializationLog.h"

namespace QXGame::Resource {

namespace {
std::string FileNameWithoutExtension(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}
}  // namespace

void LuaFileMap::Init(const std::vector<std::string>& allPaths) {
    for (auto& p : allPaths) Add(FileNameWithoutExtension(p), p);
}

void LuaFileMap::Add(const std::string& name, const std::string& path) { m_NameToPath.Add(name, path); }

void LuaFileMap::Serialize(BinaryWriter& bw) const {
    try {
        m_NameToPath.Write(bw);
    } catch (const std::exception& e) {
        LogSerializationFailure("Can not Serialize LuaFileMap, Reason: ", e, "QXGame::Resource::LuaFileMap::Serialize");
    }
}

bool LuaFileMap::Deserialize(BinaryReader& br) {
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
        LogSerializationFailure("Can not Deserialize LuaFileMap, Reason: ", e,
                                "QXGame::Resource::LuaFileMap::Deserialize (byte " + std::to_string(br.Position()) + ")");
        return false;
    }
}

}  // namespace QXGame::Resource
