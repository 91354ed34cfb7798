#pragma once
// Lua file name (no folder, no extension) to the path of its text in the Lua bundle ("lua_map.bytes").
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/OrderedStringMap.h"

#include <optional>
#include <string>
#include <vector>

namespace QXGame::Resource {

class LuaFileMap {
public:
    // Adds (file name without extension, path) for every path.
    void Init(const std::vector<std::string>& allPaths);
    // Throws std::invalid_argument when the name is present.
    void Add(const std::string& name, const std::string& path);
    std::optional<std::string> GetLuaFullPath(const std::string& name) const { return m_NameToPath.Get(name); }
    // Writes count and pairs; a failure is logged, nothing is returned.
    void Serialize(BinaryWriter& bw) const;
    // Adds the pairs of the file; false, with the pairs read so far kept, on a failure.
    bool Deserialize(BinaryReader& br);
    const OrderedStringMap& Pairs() const { return m_NameToPath; }

private:
    OrderedStringMap m_NameToPath;
};

}  // namespace QXGame::Resource
