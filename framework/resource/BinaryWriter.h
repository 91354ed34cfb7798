#pragma once
// The writer of every binary file of the framework: little-endian integers and
// strings as their UTF-8 byte count in 7-bit groups followed by the bytes.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace QXGame::Resource {

class BinaryWriter {
public:
    // Writes into `out` through a buffer; a stream that fails makes the next write or
    // Flush throw. What is still buffered is written by Flush (the destructor tries too).
    explicit BinaryWriter(std::ostream& out) : m_Out(out) {}
    ~BinaryWriter();
    BinaryWriter(const BinaryWriter&) = delete;
    BinaryWriter& operator=(const BinaryWriter&) = delete;

    void WriteInt32(int32_t value);
    void WriteInt64(int64_t value);
    // Throws std::invalid_argument for text that is not valid UTF-8.
    void WriteString(std::string_view utf8);
    void Flush();

    static void Append7BitLength(std::string& out, uint64_t length);

private:
    void Put(const char* bytes, size_t n);
    void Drain();
    std::ostream& m_Out;
    std::string m_Buffer;
};

}  // namespace QXGame::Resource
