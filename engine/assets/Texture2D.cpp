/*
 * Stores a texture's size with its decoded or encoded bytes, and reads a PNG's size from its
 * header without decoding the image.
 */
#include "engine/assets/Texture2D.h"

#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Engine {

QX_REGISTER_TYPE(Texture2D, Object)

void Texture2D::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_Width", m_Width);
    v.Field("m_Height", m_Height);
}

void Texture2D::SetPixels32(int width, int height, std::string rgba) {
    // Widening to size_t before multiplying keeps the product out of int arithmetic; a 2 by 3
    // texture needs 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw std::invalid_argument("texture pixels do not match the texture's size");
    m_Width = width;
    m_Height = height;
    m_Pixels = std::move(rgba);
}

bool Texture2D::ReadPngSize(const std::string& bytes, int& width, int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes cover the signature (8), chunk length (4), chunk type at 12, width at 16 and
    // height at 20. On failure the outputs stay untouched.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
    auto be32 = [&](size_t at) {
        auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace Engine
