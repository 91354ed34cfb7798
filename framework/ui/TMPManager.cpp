/*
 * Hands out font materials by outline and shadow, keeping one list per font asset. GetMaterial
 * drops dead entries from the font's list, returns the first one that Matches accepts, and
 * otherwise copies the font's material, sets it up through SetMaterialParams and adds it to the
 * list. A returned material may be on several texts at once, so a caller must not change it. For a
 * private look, SetMaterialParams is static and works on a copy of the caller's own, as
 * TMPController::Refresh does.
 */
#include "framework/ui/TMPManager.h"

#include "engine/assets/Shader.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>

namespace QXGame {

QX_REGISTER_TYPE(TMPManager, Engine::ScriptComponent)

const int TMPManager::PropID_OutlineWidth = Engine::Shader::PropertyToID("_OutlineWidth");
const int TMPManager::PropID_OutlineColor = Engine::Shader::PropertyToID("_OutlineColor");
const int TMPManager::PropID_UnderlayOffsetX = Engine::Shader::PropertyToID("_UnderlayOffsetX");
const int TMPManager::PropID_UnderlayOffsetY = Engine::Shader::PropertyToID("_UnderlayOffsetY");
const int TMPManager::PropID_UnderlayColor = Engine::Shader::PropertyToID("_UnderlayColor");
const int TMPManager::PropID_FaceDilate = Engine::Shader::PropertyToID("_FaceDilate");

// s_Instance is a raw pointer, so it counts only while the engine still reports the object alive.
TMPManager* TMPManager::instance() { return Engine::IsAlive(s_Instance) ? s_Instance : nullptr; }

void TMPManager::Awake() {
    // The first live manager stays registered; a second one keeps its own cache, but instance()
    // does not return it.
    if (!instance()) s_Instance = this;
    fontMats.clear();
}

void TMPManager::OnDestroy() {
    // Destroying a second manager must not unregister the first.
    if (s_Instance == this) s_Instance = nullptr;
}

bool TMPManager::EqualsColor(Engine::Color a, Engine::Color b, float accuracy) {
    // Alpha counts like the other channels. The limit is inclusive, so an accuracy of 0 still
    // accepts equal colours.
    return std::fabs(a.r - b.r) <= accuracy && std::fabs(a.g - b.g) <= accuracy && std::fabs(a.b - b.b) <= accuracy &&
           std::fabs(a.a - b.a) <= accuracy;
}

bool TMPManager::Matches(const Engine::Material& mat, const Engine::Material& fontMat, Engine::Color outlineColor, float outlineWidth,
                         Engine::Color shadowColor, float shadowDistanceX, float shadowDistanceY) const {
    // Reuse ends for a cached copy once its shader and that of the font's material differ.
    if (mat.GetShader() != fontMat.GetShader()) return false;
    // With an accuracy of 0.05, a request for 0.12 accepts a cached 0.10 and is then drawn with
    // 0.10. The limit is exclusive, so an accuracy of 0 would match nothing and add a material on
    // each request; a NaN fails as well.
    if (!(std::fabs(mat.GetFloat(PropID_OutlineWidth) - outlineWidth) < outlineWidthAccuracy)) return false;
    // Without an outline its colour does not show.
    if (outlineWidth > 0 && !EqualsColor(mat.GetColor(PropID_OutlineColor), outlineColor, outlineColorAccuracy)) return false;
    if (!(std::fabs(mat.GetFloat(PropID_UnderlayOffsetX) - shadowDistanceX) < shadowDistanceAccuracy)) return false;
    if (!(std::fabs(mat.GetFloat(PropID_UnderlayOffsetY) - shadowDistanceY) < shadowDistanceAccuracy)) return false;
    // Nor does the colour of a shadow that lies under the text.
    bool noShadow = shadowDistanceX == 0 && shadowDistanceY == 0;
    // Only offsets of exactly 0 skip the colour, the same test by which SetMaterialParams turns
    // the underlay off.
    return noShadow || EqualsColor(mat.GetColor(PropID_UnderlayColor), shadowColor, shadowColorAccuracy);
}

Engine::Ref<Engine::Material> TMPManager::GetMaterial(const Engine::Ref<Engine::MeshFontAsset>& font, Engine::Color outlineColor,
                                                      float outlineWidth, Engine::Color shadowColor, float shadowDistanceX,
                                                      float shadowDistanceY) {
    Engine::Ref<Engine::Material> fontMat = font ? font->GetMaterial() : nullptr;
    if (!fontMat) {
        Engine::Debug::LogError(font ? "TMPManager: the font asset " + font->GetName() + " has no material" : "TMPManager: no font asset");
        return nullptr;
    }
    // The first request for a font creates its empty list here.
    auto& list = fontMats[font->GetInstanceID()];
    // Materials destroyed with their bundle leave the cache.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Engine::Ref<Engine::Material>& m) { return !m; }), list.end());
    // The first match wins, not the closest, so the result can depend on which looks were asked
    // for earlier.
    for (const auto& mat : list)
        if (Matches(*mat, *fontMat, outlineColor, outlineWidth, shadowColor, shadowDistanceX, shadowDistanceY)) return mat;
    // The font's own material stays untouched, since texts without a special look may be drawn
    // with it.
    auto mat = Engine::Material::CreateCopy(*fontMat);
    SetMaterialParams(*mat, outlineColor, outlineWidth, shadowColor, shadowDistanceX, shadowDistanceY);
    list.push_back(mat);
    return mat;
}

void TMPManager::SetMaterialParams(Engine::Material& mat, Engine::Color outlineColor, float outlineWidth, Engine::Color shadowColor,
                                   float shadowDistanceX, float shadowDistanceY) {
    mat.SetColor(PropID_OutlineColor, outlineColor);
    mat.SetFloat(PropID_OutlineWidth, outlineWidth);
    // Both branches are needed: the copy can bring the keyword along from the font's material, and
    // Refresh sets the same material up again and again.
    if (outlineWidth > 0) mat.EnableKeyword("OUTLINE_ON");
    else mat.DisableKeyword("OUTLINE_ON");
    // The face grows with the outline, which would otherwise eat into the letters and make them
    // look thinner.
    mat.SetFloat(PropID_FaceDilate, outlineWidth);
    mat.SetColor(PropID_UnderlayColor, shadowColor);
    mat.SetFloat(PropID_UnderlayOffsetX, shadowDistanceX);
    mat.SetFloat(PropID_UnderlayOffsetY, shadowDistanceY);
    if (shadowDistanceX == 0 && shadowDistanceY == 0) mat.DisableKeyword("UNDERLAY_ON");
    else mat.EnableKeyword("UNDERLAY_ON");
}

void TMPManager::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    // Only the tolerances are listed as fields; the cache is left out and fills up again on
    // request.
    v.Field("outlineWidthAccuracy", outlineWidthAccuracy);
    v.Field("shadowDistanceAccuracy", shadowDistanceAccuracy);
    v.Field("outlineColorAccuracy", outlineColorAccuracy);
    v.Field("shadowColorAccuracy", shadowColorAccuracy);
}

}  // namespace QXGame
