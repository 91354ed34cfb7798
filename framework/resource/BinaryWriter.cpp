/*
 * Encodes integers and strings into a memory buffer and passes them to the stream in large pieces.
 * The typed writes go through Put, which drains the buffer once it reaches 64 KiB. A stream
 * failure can therefore surface at a later write than the one whose bytes were lost. End with
 * Flush, because the destructor's own attempt reports no error.
 */
#include "framework/resource/BinaryWriter.h"

#include "framework/resource/BinaryReader.h"

#include <stdexcept>

namespace QXGame::Resource {

namespace {
constexpr size_t kBufferSize = 64 * 1024;
}

BinaryWriter::~BinaryWriter() {
    if (!m_Buffer.empty() && m_Out) m_Out.write(m_Buffer.data(), static_cast<std::streamsize>(m_Buffer.size()));
}

void BinaryWriter::Drain() {
    if (!m_Out) throw std::runtime_error("Cannot write to the stream.");
    m_Out.write(m_Buffer.data(), static_cast<std::streamsize>(m_Buffer.size()));
    // Cleared before the state is tested, so bytes whose write failed are not kept for another
    // attempt.
    m_Buffer.clear();
    if (!m_Out) throw std::runtime_error("Cannot write to the stream.");
}

void BinaryWriter::Put(const char* bytes, size_t n) {
    if (!m_Out) throw std::runtime_error("Cannot write to the stream.");
    m_Buffer.append(bytes, n);
    if (m_Buffer.size() >= kBufferSize) Drain();
}

void BinaryWriter::WriteInt32(int32_t value) {
    auto u = static_cast<uint32_t>(value);
    char b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((u >> (8 * i)) & 0xff);
    Put(b, 4);
}

void BinaryWriter::WriteInt64(int64_t value) {
    auto u = static_cast<uint64_t>(value);
    char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<char>((u >> (8 * i)) & 0xff);
    Put(b, 8);
}

void BinaryWriter::Append7BitLength(std::string& out, uint64_t length) {
    // Low seven bits go first, and a set high bit means more follow: 300 becomes 0xAC 0x02, while
    // 0 still takes one byte.
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7f) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
}

void BinaryWriter::WriteString(std::string_view utf8) {
    // Both checks run before the first Put, so rejected text leaves nothing in the buffer.
    if (!BinaryReader::IsValidUtf8(utf8)) throw std::invalid_argument("The text is not valid UTF-8.");
    if (utf8.size() > 0x7fffffff) throw std::invalid_argument("The text is too long.");
    std::string prefix;
    Append7BitLength(prefix, utf8.size());
    Put(prefix.data(), prefix.size());
    Put(utf8.data(), utf8.size());
}

void BinaryWriter::Flush() {
    Drain();
    m_Out.flush();
    if (!m_Out) throw std::runtime_error("Cannot write to the stream.");
}

}  // namespace QXGame::Resource
