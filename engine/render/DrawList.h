#pragma once
// What one frame draws, built on the CPU: one vertex buffer (triangle lists) and the
// batches over it, each a run of vertices drawn with one texture, one way of reading
// it, one material, one clip rectangle and blending on or off.
#include "engine/render/DrawVertex.h"
#include "engine/render/UIShader.h"

#include <vector>

namespace Engine {

class GlyphAtlas;
class Material;
class Texture2D;

struct TextureSource {
    enum class Kind { White, Texture, GlyphPage };
    Kind kind = Kind::White;
    Texture2D* texture = nullptr;
    GlyphAtlas* atlas = nullptr;
    int page = 0;
    bool operator==(const TextureSource&) const = default;
};

struct BatchKey {
    TextureSource source;
    UIShader::Mode mode = UIShader::Mode::Color;
    const Material* material = nullptr;
    bool clipped = false;
    int clip[4] = {0, 0, 0, 0};  // x, y, width, height in framebuffer pixels
    bool opaque = false;         // drawn without blending (opaque geometry)
    bool operator==(const BatchKey& o) const {
        return source == o.source && mode == o.mode && material == o.material && clipped == o.clipped && opaque == o.opaque &&
               (!clipped || (clip[0] == o.clip[0] && clip[1] == o.clip[1] && clip[2] == o.clip[2] && clip[3] == o.clip[3]));
    }
};

struct Batch {
    BatchKey key;
    int first = 0;
    int count = 0;
};

struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<Batch> batches;
    int items = 0;  // meshes that gave at least one triangle (a text over two atlas pages counts twice)
    void Clear() {
        vertices.clear();
        batches.clear();
        items = 0;
    }
};

}  // namespace Engine
