#pragma once
// TextureCache: the GL textures of the frame. A texture asset is uploaded once (its
// decoded pixels, or its PNG bytes decoded here) and kept until the asset is gone;
// glyph atlas pages are uploaded when new glyphs land on them, only the rows that
// changed.
#include "engine/assets/Texture2D.h"
#include "engine/core/Ref.h"

#include <unordered_map>
#include <vector>

namespace Engine {

class GlyphAtlas;

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    unsigned White() const { return m_White; }
    unsigned Get(Texture2D& texture);
    unsigned GetGlyphPage(GlyphAtlas& atlas, int page);
    // Frees the textures of assets that were destroyed.
    void Purge();
    // Texture assets uploaded since the cache was made.
    int TextureUploads() const { return m_Uploads; }
    int LiveTextures() const { return static_cast<int>(m_Textures.size()); }

private:
    struct Entry {
        Ref<Texture2D> asset;
        unsigned id = 0;
    };
    unsigned m_White = 0;
    int m_Uploads = 0;
    std::unordered_map<int, Entry> m_Textures;
    std::unordered_map<const GlyphAtlas*, std::vector<unsigned>> m_Pages;
};

}  // namespace Engine
