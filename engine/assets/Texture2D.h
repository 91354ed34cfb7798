#pragma once
// A 2D texture: its size, and its pixels either decoded (RGBA8, rows from the top,
// what bundles carry) or as the encoded image bytes it was built from (decoded by
// the renderer when it uploads the texture).
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace Engine {

class Texture2D : public Object {
    QX_OBJECT("Texture2D")
public:
    Texture2D() = default;
    Texture2D(int width, int height, std::string encoded = {}) : m_Width(width), m_Height(height), m_Data(std::move(encoded)) {}
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::string& GetRawData() const { return m_Data; }
    void SetRawData(std::string bytes) { m_Data = std::move(bytes); }
    // Decoded pixels: width × height × 4 bytes; throws when the size does not match.
    void SetPixels32(int width, int height, std::string rgba);
    bool HasPixels32() const { return !m_Pixels.empty(); }
    const std::string& GetPixels32() const { return m_Pixels; }
    void Fields(FieldVisitor& v) override;

    // Width and height from a PNG header; false when the bytes are not a PNG.
    static bool ReadPngSize(const std::string& bytes, int& width, int& height);

private:
    int m_Width = 0;
    int m_Height = 0;
    std::string m_Data;
    std::string m_Pixels;
};

}  // namespace Engine
