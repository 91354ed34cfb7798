#pragma once
// CanvasScaler: sets its canvas's scale factor so a layout made for a reference
// resolution fits the real screen.
//   ScaleWithScreenSize + MatchWidthOrHeight: scale = 2^lerp(log2(W/refW), log2(H/refH), match)
//   Expand: min(W/refW, H/refH); Shrink: max(W/refW, H/refH)
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"

namespace Engine {

class Canvas;

class CanvasScaler : public ScriptComponent {
    QX_OBJECT("CanvasScaler")
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode GetUiScaleMode() const { return m_UiScaleMode; }
    void SetUiScaleMode(ScaleMode m) { m_UiScaleMode = m; Handle(); }
    Vector2 GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 r);
    ScreenMatchMode GetScreenMatchMode() const { return m_ScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { m_ScreenMatchMode = m; Handle(); }
    // 0 = match the width, 1 = match the height.
    float GetMatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float v) { m_MatchWidthOrHeight = Mathf::Clamp01(v); Handle(); }
    float GetScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float v) { m_ScaleFactor = std::max(0.01f, v); Handle(); }
    float GetReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; Handle(); }
    Unit GetPhysicalUnit() const { return m_PhysicalUnit; }
    void SetPhysicalUnit(Unit u) { m_PhysicalUnit = u; Handle(); }
    float GetFallbackScreenDPI() const { return m_FallbackScreenDPI; }
    void SetFallbackScreenDPI(float v) { m_FallbackScreenDPI = v; Handle(); }
    float GetDefaultSpriteDPI() const { return m_DefaultSpriteDPI; }
    void SetDefaultSpriteDPI(float v) { m_DefaultSpriteDPI = std::max(1.0f, v); Handle(); }

    // The scale factor the current mode gives for a screen of that size.
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
    // Applies the current mode to the canvas (on enable, every frame, after a change).
    void Handle();

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override { Handle(); }
    void Update() override { Handle(); }
    void OnDisable() override;

private:
    Canvas* OwnCanvas() const;

    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    float m_ReferencePixelsPerUnit = 100;
    float m_ScaleFactor = 1;
    Vector2 m_ReferenceResolution{800, 600};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0;
    Unit m_PhysicalUnit = Unit::Points;
    float m_FallbackScreenDPI = 96;
    float m_DefaultSpriteDPI = 96;
};

}  // namespace Engine

QX_ENUM_NAME(Engine::CanvasScaler::ScaleMode, "CanvasScaler.ScaleMode")
QX_ENUM_NAME(Engine::CanvasScaler::ScreenMatchMode, "CanvasScaler.ScreenMatchMode")
QX_ENUM_NAME(Engine::CanvasScaler::Unit, "CanvasScaler.Unit")
