/*
 * Works out a scale factor from the screen size or dpi and writes it, with the pixels per unit, to
 * the Canvas on the same object. ComputeScaleFactor does the arithmetic for each mode without
 * changing anything, and Handle decides whether it applies and passes the result on.
 * SetReferenceResolution runs Handle again, while OnDisable resets the canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace Engine {

QX_REGISTER_TYPE(CanvasScaler, ScriptComponent)

namespace {
struct ScalerEnumNames {
    ScalerEnumNames() {
        auto& r = TypeRegistry::Get();
        r.RegisterEnum("CanvasScaler.ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"ConstantPhysicalSize", 2}});
        r.RegisterEnum("CanvasScaler.ScreenMatchMode", {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
        r.RegisterEnum("CanvasScaler.Unit", {{"Centimeters", 0}, {"Millimeters", 1}, {"Inches", 2}, {"Points", 3}, {"Picas", 4}});
    }
} g_ScalerEnumNames;

// Units of the physical mode per inch.
float UnitsPerInch(CanvasScaler::Unit u) {
    switch (u) {
        case CanvasScaler::Unit::Centimeters: return 2.54f;
        case CanvasScaler::Unit::Millimeters: return 25.4f;
        case CanvasScaler::Unit::Inches: return 1;
        case CanvasScaler::Unit::Points: return 72;
        case CanvasScaler::Unit::Picas: return 6;
    }
    // A value outside the enum counts as points.
    return 72;
}
}  // namespace

void CanvasScaler::SetReferenceResolution(Vector2 r) {
    // A zero axis would divide by zero in the screen-size mode.
    const float kMin = 0.00001f;
    if (std::fabs(r.x) < kMin) r.x = kMin;
    if (std::fabs(r.y) < kMin) r.y = kMin;
    m_ReferenceResolution = r;
    Handle();
}

Canvas* CanvasScaler::OwnCanvas() const {
    if (!HasGameObject()) return nullptr;
    return GetGameObject().GetComponent<Canvas>().Get();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    switch (m_UiScaleMode) {
        case ScaleMode::ConstantPixelSize: return m_ScaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // A 1920x540 screen against a 960x1080 reference gives wr = 2 and hr = 0.5.
            float wr = screen.x / m_ReferenceResolution.x, hr = screen.y / m_ReferenceResolution.y;
            switch (m_ScreenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    float logW = std::log2(wr), logH = std::log2(hr);
                    // Blending logarithms lets doubling and halving cancel out: ratios 2 and 0.5
                    // have logs 1 and -1, so a match of 0.5 gives 2^0 = 1, where a plain average
                    // would give 1.25.
                    return std::pow(2.0f, Mathf::LerpUnclamped(logW, logH, m_MatchWidthOrHeight));
                }
                // The smaller ratio keeps the canvas at least as large as the reference on both
                // axes: 0.5 turns 1920x540 into 3840x1080 units.
                case ScreenMatchMode::Expand: return std::min(wr, hr);
                // The larger ratio keeps it no larger than the reference on both axes: 2 turns
                // 1920x540 into 960x270 units.
                case ScreenMatchMode::Shrink: return std::max(wr, hr);
            }
            return 1;
        }
        case ScaleMode::ConstantPhysicalSize: {
            float current = dpi > 0 ? dpi : m_FallbackScreenDPI;
            // Pixels per physical unit: 254 dpi in millimetres gives 254 / 25.4 = 10, so one
            // canvas unit measures one millimetre.
            return current / UnitsPerInch(m_PhysicalUnit);
        }
    }
    return 1;
}

void CanvasScaler::Handle() {
    // On an inactive scaler, SetReferenceResolution therefore only stores its value.
    if (!IsActiveAndEnabled()) return;
    Canvas* canvas = OwnCanvas();
    // Nested canvases use the root's factor, and a world-space canvas is not sized from the
    // screen.
    if (!canvas || !canvas->IsRootCanvas() || canvas->GetRenderMode() == RenderMode::WorldSpace) return;
    Rect px = canvas->PixelRect();
    float factor = ComputeScaleFactor({px.width, px.height}, Screen::Dpi());
    float ppu = m_ReferencePixelsPerUnit;
    // With points, a reference of 100 and a sprite dpi of 96, this gives 100 * 72 / 96 = 75.
    if (m_UiScaleMode == ScaleMode::ConstantPhysicalSize) ppu = m_ReferencePixelsPerUnit * UnitsPerInch(m_PhysicalUnit) / m_DefaultSpriteDPI;
    // SetScaleFactor refits the rectangle itself. With an equal factor the rectangle must still be
    // refitted, because the screen can change size while a constant factor stays the same.
    if (canvas->GetScaleFactor() != factor) canvas->SetScaleFactor(factor);
    else canvas->UpdateRootRect();
    canvas->SetReferencePixelsPerUnit(ppu);
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = OwnCanvas()) {
        // Both values are the ones a new Canvas starts with, not those it had before the scaler
        // ran.
        canvas->SetScaleFactor(1);
        canvas->SetReferencePixelsPerUnit(100);
    }
}

void CanvasScaler::Fields(FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("m_UiScaleMode", m_UiScaleMode);
    v.Field("m_ReferencePixelsPerUnit", m_ReferencePixelsPerUnit);
    v.Field("m_ScaleFactor", m_ScaleFactor);
    v.Field("m_ReferenceResolution", m_ReferenceResolution);
    v.Field("m_ScreenMatchMode", m_ScreenMatchMode);
    v.Field("m_MatchWidthOrHeight", m_MatchWidthOrHeight);
    v.Field("m_PhysicalUnit", m_PhysicalUnit);
    v.Field("m_FallbackScreenDPI", m_FallbackScreenDPI);
    v.Field("m_DefaultSpriteDPI", m_DefaultSpriteDPI);
}

}  // namespace Engine
