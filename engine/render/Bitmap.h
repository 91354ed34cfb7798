#pragma once
// Bitmap: an RGBA image with 8 bits per channel, rows from the top, alpha not
// premultiplied. What the renderer reads back and what PNG files hold.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba8 fill = {});

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Empty() const { return m_Width == 0 || m_Height == 0; }
    // x from the left, y from the top.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 c);
    const uint8_t* Data() const { return m_Pixels.data(); }
    uint8_t* Data() { return m_Pixels.data(); }
    size_t ByteSize() const { return m_Pixels.size(); }
    // Mirrors the rows (GL reads from the bottom).
    void FlipVertically();

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint8_t> m_Pixels;
};

}  // namespace Engine
