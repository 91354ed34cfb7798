#pragma once
// The shared body of the string-pair tables (asset map, Lua map, atlas map, bundle MD5
// table): a 32-bit count, then key and value per pair, and their failure log lines.
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/OrderedStringMap.h"

#include <functional>
#include <string>

namespace QXGame::Resource {

class PairTableIO {
public:
    using AddPair = std::function<void(const std::string& key, const std::string& value)>;

    // `label` names the table in the log line ("AssetMD5"), `owner` the class ("AssetBundleMD5").
    // A failure is logged as "Can not Serialize <label>, Reason: ...".
    static void Write(const OrderedStringMap& map, BinaryWriter& bw, const char* label, const char* owner);
    // Hands every pair to `add` (which may throw to refuse it); false, logged, on a failure.
    static bool Read(BinaryReader& br, const char* label, const char* owner, const AddPair& add);
};

}  // namespace QXGame::Resource
