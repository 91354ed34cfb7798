/*
 * Writes and reads counted lists of text pairs, turning a std::exception into a log line. Read
 * passes pairs on one by one, so after a failure the caller still has the earlier ones.
 */
#include "framework/resource/PairTableIO.h"

#include "framework/resource/SerializationLog.h"

#include <stdexcept>

namespace QXGame::Resource {

void PairTableIO::Write(const OrderedStringMap& map, BinaryWriter& bw, const char* label, const char* owner) {
    try {
        map.Write(bw);
    } catch (const std::exception& e) {
        LogSerializationFailure(("Can not Serialize " + std::string(label) + ", Reason: ").c_str(), e,
                                "QXGame::Resource::" + std::string(owner) + "::Serialize");
    }
}

bool PairTableIO::Read(BinaryReader& br, const char* label, const char* owner, const AddPair& add) {
    try {
        int32_t count = br.ReadInt32();
        // Without this test a negative count would skip the loop and pass for an empty table.
        if (count < 0) throw std::runtime_error("Negative pair count " + std::to_string(count) + ".");
        for (int32_t i = 0; i < count; ++i) {
            std::string key = br.ReadString();
            std::string value = br.ReadString();
            // A throw from here, such as for a repeated key, ends the read like a damaged file;
            // the logged byte then lies after the refused pair.
            add(key, value);
        }
        return true;
    } catch (const std::exception& e) {
        LogSerializationFailure(("Can not Deserialize " + std::string(label) + ", Reason: ").c_str(), e,
                                "QXGame::Resource::" + std::string(owner) + "::Deserialize (byte " + std::to_string(br.Position()) + ")");
        return false;
    }
}

}  // namespace QXGame::Resource
