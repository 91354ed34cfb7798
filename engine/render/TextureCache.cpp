/*
 * Keeps GL textures for two kinds of source: assets, keyed by instance ID, and glyph atlas pages,
 * keyed by atlas and page index. Get uploads on a miss and returns the stored id on a hit;
 * GetGlyphPage adds pages as the atlas grows and sends changed rows. The calls that touch GL, the
 * destructor included, need the context that owns the textures to be current. Get binds nothing on
 * a hit, so callers bind the returned id themselves.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Debug.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/PngCodec.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace Engine {

namespace {
// The new texture stays bound on return, and the glTexImage2D calls that follow rely on that. No
// mipmaps are made here, so the filter has to be GL_NEAREST or GL_LINEAR for the texture to be
// complete.
unsigned NewTexture(GLint filter) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Texture coordinates run up from the bottom row, as sprite rectangles do; our rows run down.
void UploadRowsFromTop(int width, int height, const uint8_t* rgba) {
    // With a height of 3, source row 0 lands in row 2 and row 2 in row 0.
    std::vector<uint8_t> flipped(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) std::memcpy(&flipped[row * static_cast<size_t>(height - 1 - y)], rgba + row * static_cast<size_t>(y), row);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
}
}  // namespace

TextureCache::TextureCache() {
    m_White = NewTexture(GL_NEAREST);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &m_White);
    for (auto& [id, e] : m_Textures) glDeleteTextures(1, &e.id);
    for (auto& [atlas, pages] : m_Pages) glDeleteTextures(static_cast<GLsizei>(pages.size()), pages.data());
}

unsigned TextureCache::Get(Texture2D& texture) {
    auto it = m_Textures.find(texture.GetInstanceID());
    // An ID match alone is not enough: the stored reference must still lead to this very object.
    // Otherwise the entry is stale, and its GL texture is freed before a new one is made.
    if (it != m_Textures.end() && it->second.asset.Get() == &texture) return it->second.id;
    if (it != m_Textures.end()) {
        glDeleteTextures(1, &it->second.id);
        m_Textures.erase(it);
    }
    Entry e;
    e.asset = Ref<Texture2D>(&texture);
    e.id = NewTexture(GL_LINEAR);
    ++m_Uploads;
    if (texture.HasPixels32()) {
        UploadRowsFromTop(texture.Width(), texture.Height(), reinterpret_cast<const uint8_t*>(texture.GetPixels32().data()));
    } else {
        std::string why;
        auto image = PngCodec::Decode(texture.GetRawData(), &why);
        if (image) {
            UploadRowsFromTop(image->Width(), image->Height(), image->Data());
        } else {
            Debug::LogWarning("Texture '" + texture.GetName() + "' has no pixels to draw: " + why);
            const uint8_t magenta[4] = {255, 0, 255, 255};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
        }
    }
    return m_Textures.emplace(texture.GetInstanceID(), std::move(e)).first->second.id;
}

unsigned TextureCache::GetGlyphPage(GlyphAtlas& atlas, int page) {
    auto& ids = m_Pages[&atlas];
    while (static_cast<int>(ids.size()) < atlas.PageCount()) {
        ids.push_back(NewTexture(GL_LINEAR));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        GlyphAtlas::Page& p = atlas.GetPage(static_cast<int>(ids.size()) - 1);
        // Storage made from a null pointer has undefined contents, so the whole page is marked
        // dirty and gets filled the first time it is asked for.
        p.dirtyFirst = 0;
        p.dirtyLast = GlyphAtlas::kPageSize;
    }
    unsigned id = ids.at(static_cast<size_t>(page));
    GlyphAtlas::Page& p = atlas.GetPage(page);
    glBindTexture(GL_TEXTURE_2D, id);
    // The range is half open: dirtyFirst 10 and dirtyLast 14 send the four rows 10 to 13. Rows
    // keep their order here, unlike asset pixels.
    if (p.dirtyFirst < p.dirtyLast) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, p.dirtyFirst, GlyphAtlas::kPageSize, p.dirtyLast - p.dirtyFirst, GL_RED, GL_UNSIGNED_BYTE,
                        &p.pixels[static_cast<size_t>(p.dirtyFirst) * GlyphAtlas::kPageSize]);
        atlas.MarkUploaded(page);
    }
    return id;
}

void TextureCache::Purge() {
    for (auto it = m_Textures.begin(); it != m_Textures.end();) {
        if (!it->second.asset) {
            glDeleteTextures(1, &it->second.id);
            it = m_Textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
