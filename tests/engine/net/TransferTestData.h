#pragma once
// Bodies for the transfer tests: seeded bytes of any length and their MD5.
#include "engine/net/Md5Hasher.h"

#include <string>

namespace QXTest {

inline std::string Md5Of(const std::string& s) {
    Engine::Md5Hasher h;
    h.Update(s.data(), s.size());
    return h.HexDigest();
}

inline std::string Pattern(size_t n, unsigned seed) {
    std::string s(n, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (auto& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

}  // namespace QXTest
