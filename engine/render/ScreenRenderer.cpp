/*
 * Draws the UI into an offscreen GL context. A frame starts in BeginFrame, which runs canvas
 * updates and fits the framebuffer to the screen; the batcher then fills m_List, and Draw uploads
 * its vertices and issues one draw call per batch. Capture reads back the pixels. Static meshes
 * bypass the batcher and the frame's vertex buffer but share the shader and vertex array.
 */
#include "engine/render/ScreenRenderer.h"

#include "engine/assets/Material.h"
#include "engine/platform/Device.h"
#include "engine/render/CanvasBatcher.h"
#include "engine/render/GLContext.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UIShader.h"
#include "engine/ui/CanvasUpdateRegistry.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Engine {

namespace {
void CopyColor(float out[4], Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// The text-mesh material's face, outline and underlay settings.
DistanceFieldStyle StyleOf(const Material* m) {
    // Properties the material lacks keep the style's defaults, as does everything when there is no
    // material. Values are clamped to the ranges -1 to 1 or 0 to 1.
    DistanceFieldStyle s;
    if (!m) return s;
    auto has = [&](const char* name) { return m->HasProperty(name); };
    if (has("_FaceColor")) CopyColor(s.faceColor, m->GetColor("_FaceColor"));
    if (has("_FaceDilate")) s.faceDilate = std::clamp(m->GetFloat("_FaceDilate"), -1.0f, 1.0f);
    if (has("_OutlineColor")) CopyColor(s.outlineColor, m->GetColor("_OutlineColor"));
    if (has("_OutlineWidth")) s.outlineWidth = std::clamp(m->GetFloat("_OutlineWidth"), 0.0f, 1.0f);
    s.underlay = m->IsKeywordEnabled("UNDERLAY_ON");
    if (has("_UnderlayColor")) CopyColor(s.underlayColor, m->GetColor("_UnderlayColor"));
    if (has("_UnderlayOffsetX")) s.underlayOffset[0] = std::clamp(m->GetFloat("_UnderlayOffsetX"), -1.0f, 1.0f);
    if (has("_UnderlayOffsetY")) s.underlayOffset[1] = std::clamp(m->GetFloat("_UnderlayOffsetY"), -1.0f, 1.0f);
    if (has("_UnderlayDilate")) s.underlayDilate = std::clamp(m->GetFloat("_UnderlayDilate"), -1.0f, 1.0f);
    if (has("_UnderlaySoftness")) s.underlaySoftness = std::clamp(m->GetFloat("_UnderlaySoftness"), 0.0f, 1.0f);
    return s;
}
}  // namespace

std::unique_ptr<ScreenRenderer> ScreenRenderer::Create(std::string* error) {
    // A screen size of zero becomes 1, so the framebuffer is never empty.
    int w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
    // Comes first because the GL objects generated below need a context.
    auto context = GLContext::Create(w, h, error);
    if (!context) return nullptr;
    std::unique_ptr<ScreenRenderer> r(new ScreenRenderer());
    r->m_Context = std::move(context);
    r->m_Shader = std::make_unique<UIShader>();
    r->m_Textures = std::make_unique<TextureCache>();
    r->m_Batcher = std::make_unique<CanvasBatcher>();
    glGenVertexArrays(1, &r->m_VertexArray);
    glGenBuffers(1, &r->m_VertexBuffer);
    return r;
}

ScreenRenderer::~ScreenRenderer() {
    // No context means there are no GL objects to delete.
    if (!m_Context) return;
    // Deletions act on the current context, so it must be this one. The textures and shader are
    // released here, while the context still exists.
    m_Context->MakeCurrent();
    m_Textures.reset();
    m_Shader.reset();
    glDeleteBuffers(1, &m_VertexBuffer);
    glDeleteVertexArrays(1, &m_VertexArray);
}

const std::string& ScreenRenderer::Description() const { return m_Context->Description(); }

void ScreenRenderer::BeginFrame() {
    // Canvas updates run before the batcher walks the scene, so it batches their results.
    CanvasUpdateRegistry::PerformUpdate();
    m_Context->Resize(std::max(1, Screen::Width()), std::max(1, Screen::Height()));
    // Made current before the purge and all later drawing, so their GL calls reach this context.
    m_Context->MakeCurrent();
    m_Textures->Purge();
}

void ScreenRenderer::Render() {
    BeginFrame();
    // Uses the context's size, which BeginFrame has just matched to the screen.
    m_Batcher->BuildScreen(m_Context->Width(), m_Context->Height(), m_List);
    Draw(m_List);
}

// Same path as Render, but only the tree under root is batched.
void ScreenRenderer::RenderTree(GameObject& root) {
    BeginFrame();
    m_Batcher->BuildTree(root, m_Context->Width(), m_Context->Height(), m_List);
    Draw(m_List);
}

void ScreenRenderer::Draw(const DrawList& list) {
    m_Stats = {};
    m_Stats.vertices = static_cast<int>(list.vertices.size());
    m_Stats.items = list.items;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // A scissor left on would limit the clear below to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(m_Clear.r, m_Clear.g, m_Clear.b, m_Clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Alpha uses its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!list.vertices.empty()) {
        glBindVertexArray(m_VertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
        const size_t bytes = list.vertices.size() * sizeof(DrawVertex);
        // Grows at least twofold, so slowly rising vertex counts don't reallocate every frame:
        // from 60000 bytes, a need of 70000 allocates 120000. The storage never shrinks, and
        // glBufferSubData must stay within it.
        if (bytes > m_VertexCapacity) {
            m_VertexCapacity = std::max(bytes, m_VertexCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_VertexCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.vertices.data());
        // Called with the vertex array and buffer already bound, as in DrawStaticMesh. Keep that
        // order: attribute pointers take the buffer bound when they are set, and none are set
        // here.
        m_Shader->Use(m_Context->Width(), m_Context->Height());
        glActiveTexture(GL_TEXTURE0);
        for (const Batch& b : list.batches) {
            const TextureSource& src = b.key.source;
            // Batches without a texture or glyph page sample the white texture, so they go through
            // the same drawing path.
            unsigned tex = src.kind == TextureSource::Kind::Texture     ? m_Textures->Get(*src.texture)
                           : src.kind == TextureSource::Kind::GlyphPage ? m_Textures->GetGlyphPage(*src.atlas, src.page)
                                                                        : m_Textures->White();
            glBindTexture(GL_TEXTURE_2D, tex);
            m_Shader->SetMode(b.key.mode);
            // The spread is passed in texture coordinates: 8 / 1024 = 0.0078125.
            if (b.key.mode == UIShader::Mode::DistanceField)
                m_Shader->SetDistanceFieldStyle(StyleOf(b.key.material), static_cast<float>(GlyphAtlas::kFieldSpread) / GlyphAtlas::kPageSize);
            // Blending and scissor are set either way for each batch, so nothing carries over from
            // the one before.
            if (b.key.opaque) glDisable(GL_BLEND);
            else glEnable(GL_BLEND);
            if (b.key.clipped) {
                glEnable(GL_SCISSOR_TEST);
                // glScissor takes x, y, width and height from the lower left corner, so the key's
                // clip must already be in that form.
                glScissor(b.key.clip[0], b.key.clip[1], b.key.clip[2], b.key.clip[3]);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            ++m_Stats.drawCalls;
        }
        // Undoes the last batch's clip and blend state for whatever draws next.
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
    }
    // Read after the loop, since its texture lookups can upload.
    m_Stats.textureUploads = m_Textures->TextureUploads();
}

Bitmap ScreenRenderer::Capture() { return m_Context->ReadPixels(); }

// Blocks until the GL has completed all commands issued so far.
void ScreenRenderer::Finish() { glFinish(); }

// Uploads the vertices once into a buffer of their own, which lives until DestroyStaticMesh is
// called.
ScreenRenderer::StaticMesh ScreenRenderer::CreateStaticMesh(const std::vector<DrawVertex>& vertices) {
    m_Context->MakeCurrent();
    StaticMesh mesh;
    glGenBuffers(1, &mesh.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DrawVertex)), vertices.data(), GL_STATIC_DRAW);
    mesh.count = static_cast<int>(vertices.size());
    return mesh;
}

// Clears the framebuffer first, so the mesh replaces the previous picture. m_Stats keeps the
// values of the last Draw.
void ScreenRenderer::DrawStaticMesh(const StaticMesh& mesh) {
    m_Context->MakeCurrent();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(m_Clear.r, m_Clear.g, m_Clear.b, m_Clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
    m_Shader->Use(m_Context->Width(), m_Context->Height());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Textures->White());
    m_Shader->SetMode(UIShader::Mode::Color);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

// Expects the context to be current, as it does not switch to it. Resetting the handle keeps the
// caller from drawing with a deleted buffer.
void ScreenRenderer::DestroyStaticMesh(StaticMesh& mesh) {
    if (mesh.buffer) glDeleteBuffers(1, &mesh.buffer);
    mesh = {};
}

}  // namespace Engine
