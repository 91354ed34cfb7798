#pragma once
// One vertex as the GPU gets it: framebuffer pixels (y up), texture coordinates and
// an 8-bit colour with straight alpha.
#include <cstdint>

namespace Engine {

struct DrawVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint8_t rgba[4] = {255, 255, 255, 255};
};

}  // namespace Engine
