#pragma once
// UIShader: the GL program that draws UI batches. One program, three ways of reading
// its texture: colour (sprites and plain colour on a white texel), coverage (glyph
// atlas, the vertex colour times the glyph's ink) and distance field (text-mesh text:
// face, outline and underlay from one field).
#include <string>

namespace Engine {

struct DistanceFieldStyle {
    float faceColor[4] = {1, 1, 1, 1};
    float faceDilate = 0;  // -1..1 of the field's spread
    float outlineColor[4] = {0, 0, 0, 1};
    float outlineWidth = 0;  // 0..1 of the spread
    bool underlay = false;
    float underlayColor[4] = {0, 0, 0, 0.5f};
    float underlayOffset[2] = {0, 0};  // -1..1 of the spread
    float underlayDilate = 0;
    float underlaySoftness = 0;
};

class UIShader {
public:
    enum class Mode { Color = 0, Coverage = 1, DistanceField = 2 };
    // Compiles and links; throws std::runtime_error with the driver's log on failure.
    UIShader();
    ~UIShader();
    UIShader(const UIShader&) = delete;
    UIShader& operator=(const UIShader&) = delete;

    // Binds the program and its vertex layout for a buffer of DrawVertex.
    void Use(int framebufferWidth, int framebufferHeight);
    void SetMode(Mode mode);
    // `spreadUV`: the field's spread in texture coordinates.
    void SetDistanceFieldStyle(const DistanceFieldStyle& style, float spreadUV);

private:
    unsigned m_Program = 0;
    int m_Screen = -1, m_Texture = -1, m_Mode = -1;
    int m_FaceColor = -1, m_FaceDilate = -1, m_OutlineColor = -1, m_OutlineWidth = -1;
    int m_Underlay = -1, m_UnderlayColor = -1, m_UnderlayOffset = -1, m_UnderlayDilate = -1, m_UnderlaySoftness = -1;
};

}  // namespace Engine
