/*
 * Keeps one table from bare Lua file names to paths. Names taken from a path list and pairs read
 * from a file both go through Add, so a repeated name is refused either way.
 */
#include "framework/resource/LuaFileMap.h"

#include "framework/resource/PairTableIO.h"

namespace QXGame::Resource {

namespace {
std::string FileNameWithoutExtension(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last dot counts, and only after the folder is cut off: "ui/v1.2/main.lua.txt" gives
    // "main.lua".
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}
}  // namespace

void LuaFileMap::Init(const std::vector<std::string>& allPaths) {
    for (auto& p : allPaths) Add(FileNameWithoutExtension(p), p);
}

void LuaFileMap::Add(const std::string& name, const std::string& path) { m_NameToPath.Add(name, path); }

void LuaFileMap::Serialize(BinaryWriter& bw) const { PairTableIO::Write(m_NameToPath, bw, "LuaFileMap", "LuaFileMap"); }

bool LuaFileMap::Deserialize(BinaryReader& br) {
    return PairTableIO::Read(br, "LuaFileMap", "LuaFileMap", [this](const std::string& key, const std::string& value) {
        Add(key, value);
    });
}

}  // namespace QXGame::Resource
