/*
 * Builds the one GL program for UI batches and feeds it its uniforms and vertex layout. Vertices
 * arrive in pixels and become clip coordinates; the fragment stage then branches on the mode. In
 * distance field mode it places the face over the outline and both over the underlay, giving
 * straight, not premultiplied, alpha. Call Use first, since the other setters write to whichever
 * program is current, then SetMode and, for distance fields, SetDistanceFieldStyle.
 */
#include "engine/render/UIShader.h"

#include "engine/render/DrawVertex.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <stdexcept>

namespace Engine {

namespace {
// The text starts right after the opening bracket because #version has to come first in the
// source. On a screen 800 wide, x = 0 maps to -1, 400 to 0 and 800 to 1; y is not flipped, so y =
// 0 is the framebuffer's bottom edge.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Distance fields store 128 on the outline, rising inside: one unit of `d` below is
// the spread. Face and outline edges are smoothed over one screen pixel.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
uniform vec4 uFaceColor;
uniform float uFaceDilate;
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;
uniform bool uUnderlay;
uniform vec4 uUnderlayColor;
uniform vec2 uUnderlayOffset;
uniform float uUnderlayDilate;
uniform float uUnderlaySoftness;
out vec4 fragColor;

float Field(vec2 uv) { return (texture(uTexture, uv).r * 255.0 - 128.0) / 128.0; }

vec4 Over(vec4 top, vec4 bottom) {
    float a = top.a + bottom.a * (1.0 - top.a);
    vec3 c = a > 0.0 ? (top.rgb * top.a + bottom.rgb * bottom.a * (1.0 - top.a)) / a : vec3(0.0);
    return vec4(c, a);
}

void main() {
    if (uMode == 0) {
        fragColor = texture(uTexture, vUV) * vColor;
        return;
    }
    if (uMode == 1) {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUV).r);
        return;
    }
    float d = Field(vUV);
    float aa = max(fwidth(d), 1e-4) * 0.5;
    float faceEdge = -uFaceDilate + uOutlineWidth * 0.5;
    float outerEdge = -uFaceDilate - uOutlineWidth * 0.5;
    vec4 face = uFaceColor * vColor;
    face.a *= smoothstep(faceEdge - aa, faceEdge + aa, d);
    vec4 outline = vec4(uOutlineColor.rgb, uOutlineColor.a * vColor.a);
    outline.a *= uOutlineWidth > 0.0 ? smoothstep(outerEdge - aa, outerEdge + aa, d) : 0.0;
    vec4 result = Over(face, outline);
    if (uUnderlay) {
        float du = Field(vUV - uUnderlayOffset);
        float edge = -uFaceDilate - uOutlineWidth * 0.5 - uUnderlayDilate;
        float soft = max(aa, uUnderlaySoftness);
        vec4 under = vec4(uUnderlayColor.rgb, uUnderlayColor.a * vColor.a * smoothstep(edge - soft, edge + soft, du));
        result = Over(result, under);
    }
    fragColor = result;
}
)";

// Returns a shader the caller must delete. On failure the shader is deleted before the throw, and
// the log is cut to fit the buffer.
unsigned Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("UI shader does not compile: ") + log);
    }
    return shader;
}
}  // namespace

UIShader::UIShader() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vs);
    glAttachShader(m_Program, fs);
    glLinkProgram(m_Program);
    // Both are still attached, so GL only marks them here and frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(m_Program, sizeof log, nullptr, log);
        // A constructor that throws never gets its destructor run, so the program has to be freed
        // here.
        glDeleteProgram(m_Program);
        throw std::runtime_error(std::string("UI shader does not link: ") + log);
    }
    // A name the linker dropped gives -1, which the glUniform calls silently ignore.
    auto at = [&](const char* name) { return glGetUniformLocation(m_Program, name); };
    m_Screen = at("uScreen");
    m_Texture = at("uTexture");
    m_Mode = at("uMode");
    m_FaceColor = at("uFaceColor");
    m_FaceDilate = at("uFaceDilate");
    m_OutlineColor = at("uOutlineColor");
    m_OutlineWidth = at("uOutlineWidth");
    m_Underlay = at("uUnderlay");
    m_UnderlayColor = at("uUnderlayColor");
    m_UnderlayOffset = at("uUnderlayOffset");
    m_UnderlayDilate = at("uUnderlayDilate");
    m_UnderlaySoftness = at("uUnderlaySoftness");
}

UIShader::~UIShader() {
    if (m_Program) glDeleteProgram(m_Program);
}

// The vertex array and the DrawVertex buffer must be bound before this call, because
// glVertexAttribPointer records the buffer bound at that moment.
void UIShader::Use(int width, int height) {
    glUseProgram(m_Program);
    glUniform2f(m_Screen, static_cast<float>(width), static_cast<float>(height));
    // The sampler reads texture unit 0, so batches bind their texture there.
    glUniform1i(m_Texture, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, u)));
    // Normalised: a byte of 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, rgba)));
}

// The enum values must match the numbers tested in the fragment shader, where whatever is neither
// 0 nor 1 is read as a distance field.
void UIShader::SetMode(Mode mode) { glUniform1i(m_Mode, static_cast<int>(mode)); }

void UIShader::SetDistanceFieldStyle(const DistanceFieldStyle& s, float spreadUV) {
    glUniform4fv(m_FaceColor, 1, s.faceColor);
    glUniform1f(m_FaceDilate, s.faceDilate);
    glUniform4fv(m_OutlineColor, 1, s.outlineColor);
    glUniform1f(m_OutlineWidth, s.outlineWidth);
    glUniform1i(m_Underlay, s.underlay ? 1 : 0);
    glUniform4fv(m_UnderlayColor, 1, s.underlayColor);
    // Page rows run down the screen, so an upward offset is a smaller v.
    glUniform2f(m_UnderlayOffset, s.underlayOffset[0] * spreadUV, -s.underlayOffset[1] * spreadUV);
    glUniform1f(m_UnderlayDilate, s.underlayDilate);
    glUniform1f(m_UnderlaySoftness, s.underlaySoftness);
}

}  // namespace Engine
