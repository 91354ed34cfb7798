#pragma once
// The reader of every binary file of the framework (the encoding of BinaryWriter).
// Reads past the end and malformed lengths or text throw; nothing reads outside the bytes.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace QXGame::Resource {

class EndOfStreamException : public std::runtime_error {
public:
    EndOfStreamException() : std::runtime_error("Unable to read beyond the end of the stream.") {}
};

class BinaryReader {
public:
    explicit BinaryReader(std::string bytes) : m_Storage(std::make_shared<const std::string>(std::move(bytes))), m_Bytes(*m_Storage) {}
    BinaryReader(const BinaryReader&) = delete;
    BinaryReader& operator=(const BinaryReader&) = delete;

    int32_t ReadInt32();
    int64_t ReadInt64();
    std::string ReadString();
    // As ReadString, but a view into the reader's bytes (see SharedBytes).
    std::string_view ReadStringView();
    // The bytes read from, shared: views from ReadStringView stay valid while held.
    const std::shared_ptr<const std::string>& SharedBytes() const { return m_Storage; }
    size_t Position() const { return m_Pos; }
    // All the bytes, for a caller that parses a stretch itself and then Seeks past it.
    std::string_view Bytes() const { return m_Bytes; }
    // Moves to a position within the bytes (or to their end).
    void Seek(size_t position);
    size_t Remaining() const { return m_Bytes.size() - m_Pos; }

    static bool IsValidUtf8(std::string_view text);

private:
    uint64_t ReadLittleEndian(int bytes);
    std::shared_ptr<const std::string> m_Storage;
    std::string_view m_Bytes;
    size_t m_Pos = 0;
};

}  // namespace QXGame::Resource
