/*
 * Sets up OpenGL ES 3 rendering without a window and reads the result back as a bitmap. Creation
 * opens and initialises an EGL display, picks a configuration, makes a context current and then
 * builds a framebuffer object over one RGBA8 renderbuffer, which is the real drawing target.
 * Resizing replaces that framebuffer and keeps the context. Resizing, reading and destruction
 * first make the context current, because the GL calls that follow act on whichever context the
 * thread has current.
 */
#include "engine/render/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <stdexcept>

namespace Engine {

namespace {
constexpr int kMaxSide = 8192;

// The EGL vendor library and the driver stay loaded once used: a later context needs
// no second load, and the driver's process-long allocations stay attributable to it.
void PinDriverModules() {
    // RTLD_NOLOAD makes dlopen find only modules that are already in the process, and
    // RTLD_NODELETE then keeps them mapped even after EGL lets go of them.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && *name && (std::strstr(name, "_dri.so") || std::strstr(name, "EGL_mesa") || std::strstr(name, "libgallium")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues the walk, so each matching module gets pinned; any other value would
            // end it.
            return 0;
        },
        nullptr);
}

// Returns an initialised display, or EGL_NO_DISPLAY with the reason in `why`. The surfaceless
// platform is tried first as it needs no window system; the default display is the fallback.
EGLDisplay OpenDisplay(std::string& why) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY) {
        why = "no EGL display can be opened";
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        why = "the EGL display can not be initialised (error 0x" + [](EGLint e) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04x", static_cast<unsigned>(e));
            return std::string(buf);
        }(eglGetError()) + ")";
        return EGL_NO_DISPLAY;
    }
    // Comes after eglInitialize because the pinning finds only modules that are loaded by then.
    PinDriverModules();
    return display;
}
}  // namespace

// Tests the display alone and creates no context, so Create can still fail after a true result.
// `why` may be null and is written only on failure.
bool GLContext::DisplayAvailable(std::string* why) {
    std::string reason;
    EGLDisplay display = OpenDisplay(reason);
    if (display == EGL_NO_DISPLAY) {
        if (why) *why = reason;
        return false;
    }
    eglTerminate(display);
    return true;
}

std::unique_ptr<GLContext> GLContext::Create(int width, int height, std::string* error) {
    std::string why;
    // Captures `why` by reference, so each caller sets the reason first. Terminating the display
    // is left to this one place.
    auto fail = [&](EGLDisplay display) -> std::unique_ptr<GLContext> {
        if (display != EGL_NO_DISPLAY) eglTerminate(display);
        if (error) *error = why;
        return nullptr;
    };
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        why = "framebuffer size out of range";
        return fail(EGL_NO_DISPLAY);
    }
    EGLDisplay display = OpenDisplay(why);
    if (display == EGL_NO_DISPLAY) return fail(display);
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        why = "EGL has no OpenGL ES";
        return fail(display);
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_RED_SIZE, 8,
                                       EGL_GREEN_SIZE,   8,              EGL_BLUE_SIZE,       8,                  EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, hence the extra test of `count`.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        why = "EGL offers no RGBA8 OpenGL ES 3 configuration";
        return fail(display);
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        why = "no OpenGL ES 3 context can be created";
        return fail(display);
    }
    // A tiny pbuffer keeps drivers happy that want a surface; drawing goes to the framebuffer object.
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
    // A failed pbuffer leaves `surface` as EGL_NO_SURFACE; the context then becomes current only
    // if the driver accepts having no surface.
    if (!eglMakeCurrent(display, surface, surface, context)) {
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        eglDestroyContext(display, context);
        why = "the OpenGL ES context can not be made current";
        return fail(display);
    }
    // From here `out` owns the EGL handles. If CreateFramebuffer throws, the destructor releases
    // them, and the caller gets an exception instead of null and `error`.
    std::unique_ptr<GLContext> out(new GLContext());
    out->m_Display = display;
    out->m_Context = context;
    out->m_Surface = surface;
    out->m_Width = width;
    out->m_Height = height;
    auto str = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    out->m_Description = str(GL_RENDERER) + ", " + str(GL_VERSION);
    out->CreateFramebuffer();
    return out;
}

GLContext::~GLContext() {
    EGLDisplay display = static_cast<EGLDisplay>(m_Display);
    MakeCurrent();
    DeleteFramebuffer();
    // GL objects had to go while the context was current; now it is unbound, since EGL defers
    // destroying a context that is still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_Surface != EGL_NO_SURFACE) eglDestroySurface(display, static_cast<EGLSurface>(m_Surface));
    eglDestroyContext(display, static_cast<EGLContext>(m_Context));
    eglTerminate(display);
    eglReleaseThread();
}

// Needs the context current and m_Width and m_Height already set.
void GLContext::CreateFramebuffer() {
    glGenFramebuffers(1, &m_Framebuffer);
    glGenRenderbuffers(1, &m_ColorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_ColorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_Width, m_Height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_ColorBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("the offscreen framebuffer is incomplete");
    glViewport(0, 0, m_Width, m_Height);
}

void GLContext::DeleteFramebuffer() {
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_ColorBuffer) glDeleteRenderbuffers(1, &m_ColorBuffer);
    // Zeroed names make a second call harmless and let MakeCurrent skip the binding.
    m_Framebuffer = m_ColorBuffer = 0;
}

// An unchanged size returns early and keeps the picture; a new size discards it. A side of 8192
// passes, 8193 throws.
void GLContext::Resize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) throw std::invalid_argument("framebuffer size out of range");
    if (width == m_Width && height == m_Height) return;
    MakeCurrent();
    DeleteFramebuffer();
    m_Width = width;
    m_Height = height;
    CreateFramebuffer();
}

void GLContext::MakeCurrent() {
    auto display = static_cast<EGLDisplay>(m_Display);
    auto surface = static_cast<EGLSurface>(m_Surface);
    if (eglGetCurrentContext() != static_cast<EGLContext>(m_Context)) eglMakeCurrent(display, surface, surface, static_cast<EGLContext>(m_Context));
    // Bound again even when the context was already current, as other drawing code may have bound
    // another framebuffer or changed the viewport.
    if (m_Framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glViewport(0, 0, m_Width, m_Height);
}

Bitmap GLContext::ReadPixels() {
    MakeCurrent();
    Bitmap out(m_Width, m_Height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, out.Data());
    // GL delivers the bottom row first; the flip puts the top row first.
    out.FlipVertically();
    return out;
}

}  // namespace Engine
