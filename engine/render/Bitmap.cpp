/*
 * Stores pixels as one tightly packed byte array, four bytes each in the order r, g, b, a, row
 * after row. At and Set compute the same offset, (y * width + x) * 4, and throw outside the image.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

Bitmap::Bitmap(int width, int height, Rgba8 fill) : m_Width(width), m_Height(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("bitmap size is negative");
    // The factors are widened before multiplying, since a product in int could overflow for large
    // images.
    m_Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < m_Pixels.size(); i += 4) {
        m_Pixels[i] = fill.r;
        m_Pixels[i + 1] = fill.g;
        m_Pixels[i + 2] = fill.b;
        m_Pixels[i + 3] = fill.a;
    }
}

Rgba8 Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) throw std::out_of_range("pixel outside the bitmap");
    const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) throw std::out_of_range("pixel outside the bitmap");
    uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Bitmap::FlipVertically() {
    const size_t row = static_cast<size_t>(m_Width) * 4;
    // Swaps rows from both ends inwards. With 5 rows, 0 and 4 then 1 and 3 change places, and row
    // 2 stays.
    for (int top = 0, bottom = m_Height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(m_Pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(top)),
                         m_Pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(top + 1)),
                         m_Pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(bottom)));
}

}  // namespace Engine
