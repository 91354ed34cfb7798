#pragma once
// Turning decoded bytes into UTF-8 text as a text reader would: a byte-order mark
// selects UTF-8, UTF-16 or UTF-32 and is dropped; without one the bytes are UTF-8.
// Invalid sequences become U+FFFD.
#include <cstdint>
#include <string>
#include <vector>

namespace QXGame::Common {

class Utf8Text {
public:
    Utf8Text() = delete;
    static std::string DecodeWithByteOrderMark(const std::vector<uint8_t>& bytes);
    // The bytes as UTF-8 with every invalid sequence replaced by U+FFFD.
    static std::string Sanitised(const uint8_t* data, size_t size);
    static void AppendCodePoint(std::string& out, uint32_t cp);
};

}  // namespace QXGame::Common
