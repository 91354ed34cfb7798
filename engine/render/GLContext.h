#pragma once
// GLContext: an OpenGL ES 3 context through EGL that draws into an offscreen
// framebuffer of a given size. Headless machines use EGL's surfaceless platform;
// no window system is involved. One context per process is current on the main thread.
#include "engine/render/Bitmap.h"

#include <memory>
#include <string>

namespace Engine {

class GLContext {
public:
    // A context with a framebuffer of that size, or null with `error` telling why
    // (no EGL display, no ES 3 configuration, no context).
    static std::unique_ptr<GLContext> Create(int width, int height, std::string* error = nullptr);
    // Whether an EGL display can be opened and initialised here (`why` tells why not).
    static bool DisplayAvailable(std::string* why = nullptr);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Reallocates the framebuffer (contents are lost).
    void Resize(int width, int height);
    // Binds the framebuffer and makes the context current.
    void MakeCurrent();
    // The framebuffer's pixels, rows from the top.
    Bitmap ReadPixels();
    // "llvmpipe, OpenGL ES 3.2 Mesa 22.3" and the like.
    const std::string& Description() const { return m_Description; }

private:
    GLContext() = default;
    void CreateFramebuffer();
    void DeleteFramebuffer();

    void* m_Display = nullptr;
    void* m_Context = nullptr;
    void* m_Surface = nullptr;
    unsigned m_Framebuffer = 0;
    unsigned m_ColorBuffer = 0;
    int m_Width = 0;
    int m_Height = 0;
    std::string m_Description;
};

}  // namespace Engine
