#pragma once
// ScreenRenderer: draws the enabled canvases into an offscreen framebuffer the size of the
// screen with OpenGL ES 3, and reads the picture back. Before drawing it brings the
// canvases up to date (layout and meshes), as a frame does before it is shown.
//
//   std::string why;
//   auto renderer = Engine::ScreenRenderer::Create(&why);   // null: no EGL display (why says so)
//   renderer->Render();
//   Engine::PngCodec::WriteFile(renderer->Capture(), "screen.png");
#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderStats.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class CanvasBatcher;
class GameObject;
class GLContext;
class TextureCache;
class UIShader;

class ScreenRenderer {
public:
    static std::unique_ptr<ScreenRenderer> Create(std::string* error = nullptr);
    ~ScreenRenderer();
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // The whole screen: every enabled root canvas.
    void Render();
    // Only the graphics at and below `root` (a canvas, or any object under one).
    void RenderTree(GameObject& root);
    // The framebuffer, rows from the top.
    Bitmap Capture();
    const RenderStats& LastFrame() const { return m_Stats; }
    // What the last frame drew, as built on the CPU.
    const DrawList& LastDrawList() const { return m_List; }
    // The colour behind everything (opaque black by default).
    void SetClearColor(Color c) { m_Clear = c; }
    // "llvmpipe, OpenGL ES 3.2 Mesa 22.3" and the like.
    const std::string& Description() const;

    // A vertex buffer uploaded once and drawn with one call on the white texture.
    struct StaticMesh {
        unsigned buffer = 0;
        int count = 0;
    };
    StaticMesh CreateStaticMesh(const std::vector<DrawVertex>& vertices);
    void DrawStaticMesh(const StaticMesh& mesh);
    void DestroyStaticMesh(StaticMesh& mesh);
    // Waits until the GPU has finished the frame.
    void Finish();

private:
    ScreenRenderer() = default;
    void BeginFrame();
    void Draw(const DrawList& list);

    std::unique_ptr<GLContext> m_Context;
    std::unique_ptr<UIShader> m_Shader;
    std::unique_ptr<TextureCache> m_Textures;
    std::unique_ptr<CanvasBatcher> m_Batcher;
    unsigned m_VertexArray = 0;
    unsigned m_VertexBuffer = 0;
    size_t m_VertexCapacity = 0;
    Color m_Clear{0, 0, 0, 1};
    DrawList m_List;
    RenderStats m_Stats;
};

}  // namespace Engine
