/*
 * Decodes little-endian integers and length-prefixed UTF-8 strings from a block of bytes, moving
 * one read position forward. The reads go through ReadLittleEndian or check the remaining size
 * themselves, and running short puts the position at the end before throwing.
 */
#include "framework/resource/BinaryReader.h"

#include <cstring>

namespace QXGame::Resource {

uint64_t BinaryReader::ReadLittleEndian(int bytes) {
    if (Remaining() < static_cast<size_t>(bytes)) {
        m_Pos = m_Bytes.size();
        throw EndOfStreamException();
    }
    uint64_t v = 0;
    // Goes from the last byte to the first, so the result does not depend on the machine's byte
    // order: 0x34 0x12 gives 0x12, then 0x1234.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(m_Bytes[m_Pos + static_cast<size_t>(i)]);
    m_Pos += static_cast<size_t>(bytes);
    return v;
}

void BinaryReader::Seek(size_t position) {
    // A position equal to the size is allowed and means the end.
    if (position > m_Bytes.size()) throw std::out_of_range("Seek to byte " + std::to_string(position) + " of " + std::to_string(m_Bytes.size()) + ".");
    m_Pos = position;
}

int32_t BinaryReader::ReadInt32() { return static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(4))); }
int64_t BinaryReader::ReadInt64() { return static_cast<int64_t>(ReadLittleEndian(8)); }

std::string BinaryReader::ReadString() { return std::string(ReadStringView()); }

// The view points into the reader's bytes, so it must not outlive them; ReadString returns a copy
// instead.
std::string_view BinaryReader::ReadStringView() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift == 35) throw std::runtime_error("Too many bytes in what should have been a 7-bit encoded integer.");
        auto b = static_cast<uint8_t>(ReadLittleEndian(1));
        // Four bytes have filled 28 bits, so the fifth may add only 4 more; the mask also refuses
        // its continuation bit.
        if (shift == 28 && (b & 0xf0) != 0) throw std::runtime_error("Too many bytes in what should have been a 7-bit encoded integer.");
        // Low groups come first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        length |= static_cast<uint32_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (length > 0x7fffffff) throw std::runtime_error("Invalid string length " + std::to_string(static_cast<int32_t>(length)) + ".");
    if (Remaining() < length) {
        m_Pos = m_Bytes.size();
        throw EndOfStreamException();
    }
    std::string_view text = m_Bytes.substr(m_Pos, length);
    // Moved before the check, so invalid text still leaves the position behind it.
    m_Pos += length;
    if (!IsValidUtf8(text)) throw std::runtime_error("The text is not valid UTF-8.");
    return text;
}

bool BinaryReader::IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        // Runs of ASCII, eight bytes at a time.
        if (i + 8 <= s.size()) {
            uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            // A byte outside ASCII has its top bit set, so one mask tests all eight in any byte
            // order.
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int n;
        uint32_t cp;
        if ((c & 0xe0) == 0xc0) n = 1, cp = c & 0x1f;
        else if ((c & 0xf0) == 0xe0) n = 2, cp = c & 0x0f;
        else if ((c & 0xf8) == 0xf0) n = 3, cp = c & 0x07;
        else return false;
        // The last continuation byte, at i + n, must still lie inside the text.
        if (i + static_cast<size_t>(n) >= s.size()) return false;
        for (int k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Refuses values written in more bytes than needed (0xC0 0x80 decodes to 0, below 0x80),
        // values above the Unicode range and surrogates.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}

}  // namespace QXGame::Resource
