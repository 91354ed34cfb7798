/*
 * Swaps text components in place, on the same game objects. Change checks the material lists and
 * hands each plain text to Convert, which takes a snapshot with ReadProperty, destroys the old
 * text and its effects, and only then adds the new component and fills it from the snapshot.
 * MaterialIndex turns the outline into a position in the two parallel lists. A ProgressBar that
 * pointed at the old text is pointed at the new one at the end.
 */
#include "framework/ui/ChangeTextToTextMeshPro.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Outline.h"
#include "engine/ui/OutlineEx.h"
#include "engine/ui/Shadow.h"
#include "framework/ui/ProgressBar.h"

#include <cmath>

namespace QXGame {

QX_REGISTER_TYPE(ChangeTextToTextMeshPro, Engine::ScriptComponent)

using Engine::TextAnchor;

namespace {
// A shadow effect proper: an outline is a shadow to the engine but not to the converter.
Engine::Ref<Engine::Shadow> ShadowOf(const Engine::GameObject& go) {
    for (const auto& s : go.GetComponents<Engine::Shadow>())
        if (!dynamic_cast<Engine::Outline*>(s.Get())) return s;
    return nullptr;
}
}  // namespace

// Each code is a row value (256, 512 or 1024) plus a column value (1, 2 or 4): MiddleRight is 512
// + 4 = 516.
ChangeTextToTextMeshPro::ChangeTextToTextMeshPro()
    : TextAnchor2Mesh{{TextAnchor::UpperLeft, 257},   {TextAnchor::UpperCenter, 258},  {TextAnchor::UpperRight, 260},
                      {TextAnchor::MiddleLeft, 513},  {TextAnchor::MiddleCenter, 514}, {TextAnchor::MiddleRight, 516},
                      {TextAnchor::LowerLeft, 1025},  {TextAnchor::LowerCenter, 1026}, {TextAnchor::LowerRight, 1028}} {}

ChangeTextToTextMeshPro::TextProperty ChangeTextToTextMeshPro::ReadProperty(const Engine::Text& t) {
    TextProperty p;
    p.text = t.GetText();
    p.fontSize = t.GetFontSize();
    p.fontStyle = t.GetFontStyle();
    p.lineSpacing = t.GetLineSpacing();
    p.supportRichText = t.GetSupportRichText();
    p.alignment = t.GetAlignment();
    p.horizontalOverflow = t.GetHorizontalOverflow();
    p.verticalOverflow = t.GetVerticalOverflow();
    p.resizeTextForBestFit = t.GetResizeTextForBestFit();
    p.color = t.GetColor();
    p.raycastTarget = t.GetRaycastTarget();
    p.resizeTextMaxSize = t.GetResizeTextMaxSize();
    p.resizeTextMinSize = t.GetResizeTextMinSize();
    const Engine::GameObject& go = t.GetGameObject();
    // OutlineEx takes precedence: when an object has both kinds, the plain Outline is not read.
    if (auto ex = go.GetComponent<Engine::OutlineEx>()) {
        p.outlineWidth = ex->GetOutlineWidth();
        p.outlineColor = ex->GetOutlineColor();
    } else if (auto outline = go.GetComponent<Engine::Outline>()) {
        // The cast drops the fraction, so a distance of 1.5 counts as width 1, and only x is used.
        p.outlineWidth = static_cast<int>(outline->GetEffectDistance().x);
        p.outlineColor = outline->GetEffectColor();
    }
    if (auto shadow = ShadowOf(go)) {
        p.shadowColor = shadow->GetEffectColor();
        p.shadowDistance = shadow->GetEffectDistance();
    }
    // Without a rectangle the size stays at its default of zero.
    if (auto* rt = t.GetRectTransform()) p.size = rt->GetRect().size();
    return p;
}

size_t ChangeTextToTextMeshPro::MaterialIndex(size_t count, int outlineWidth, int fontSize) {
    // A text without a size has no thickness to match: the first material.
    double thickness = fontSize > 0 ? 3.0 * outlineWidth / fontSize : 0.0;
    // An outline of 2 on a size of 30 has thickness 0.2, which is step 4 (4 * 0.05). The last step
    // that does not exceed the thickness wins, so a very thick outline gets the last material. The
    // 1e-9 absorbs rounding: 3 * 0.05 is slightly more than 0.15 in a double and would otherwise
    // fall to step 2. A count of 0 also returns 0, so the caller must rule out empty lists.
    size_t index = 0;
    for (size_t j = 0; j < count; ++j)
        if (static_cast<double>(j) * 0.05 <= thickness + 1e-9) index = j;
    return index;
}

void ChangeTextToTextMeshPro::Change() {
    // Convert computes one index from the length of materials and may use it on shadowMaterials,
    // so unequal or empty lists would be read out of range. Nothing has been converted yet when
    // this returns.
    if (materials.empty() || shadowMaterials.empty() || materials.size() != shadowMaterials.size()) {
        Engine::Debug::LogError("ChangeTextToTextMeshPro: materials and shadowMaterials must be non-empty lists of the same length (" +
                                std::to_string(materials.size()) + " and " + std::to_string(shadowMaterials.size()) + ")");
        return;
    }
    for (const auto& text : GetGameObject().GetComponentsInChildren<Engine::Text>(true))
        // Texts derived from the plain text (links and the like) keep behaviour a text-mesh text lacks.
        if (text && text->TypeName() == Engine::Text::StaticTypeName) Convert(text);
}

void ChangeTextToTextMeshPro::Convert(const Engine::Ref<Engine::Text>& text) {
    Engine::GameObject& go = text->GetGameObject();
    // The bar's reference has to be compared while the old text still exists; after the
    // destruction there is nothing left to match it with.
    Engine::Ref<ProgressBar> bar = go.GetComponentInParent<ProgressBar>();
    bool isBarText = bar && bar->progressText == text;
    TextProperty p = ReadProperty(*text);

    // The old text is destroyed before the new component is added; from here on the values come
    // from p.
    Engine::Object::DestroyImmediate(Engine::Ref<Engine::Object>(text));
    for (const auto& ex : go.GetComponents<Engine::OutlineEx>()) Engine::Object::DestroyImmediate(Engine::Ref<Engine::Object>(ex));
    // Outlines are shadows to the engine: this removes both kinds.
    for (const auto& s : go.GetComponents<Engine::Shadow>()) Engine::Object::DestroyImmediate(Engine::Ref<Engine::Object>(s));

    auto mesh = go.AddComponent<Engine::MeshText>();
    mesh->SetFont(fontAsset);
    mesh->SetText(p.text);
    mesh->SetFontSize(static_cast<float>(p.fontSize));
    mesh->SetFontStyle(static_cast<int>(p.fontStyle));
    mesh->SetLineSpacing(p.lineSpacing);
    mesh->SetRichText(p.supportRichText);
    // An alignment that is not in the map, which is public and can be changed, falls back to 257,
    // the code of UpperLeft.
    mesh->SetAlignment(TextAnchor2Mesh.count(p.alignment) ? TextAnchor2Mesh.at(p.alignment) : 257);
    mesh->SetEnableWordWrapping(p.horizontalOverflow == Engine::HorizontalWrapMode::Wrap);
    mesh->SetOverflowMode(p.verticalOverflow == Engine::VerticalWrapMode::Truncate ? Engine::MeshText::OverflowMode::Truncate
                                                                                   : Engine::MeshText::OverflowMode::Overflow);
    mesh->SetEnableAutoSizing(p.resizeTextForBestFit);
    // The size bounds are passed on only when automatic sizing is on.
    if (p.resizeTextForBestFit) {
        mesh->SetFontSizeMax(static_cast<float>(p.resizeTextMaxSize));
        mesh->SetFontSizeMin(static_cast<float>(p.resizeTextMinSize));
    }
    mesh->SetColor(p.color);
    mesh->SetRaycastTarget(p.raycastTarget);

    size_t index = MaterialIndex(materials.size(), p.outlineWidth, p.fontSize);
    // Only whether the shadow has any offset matters here: a distance of (3, 4) has length 5 and
    // picks the shadowed material at the same index, while (0, 0) picks the plain one.
    float shadowLength = std::sqrt(p.shadowDistance.x * p.shadowDistance.x + p.shadowDistance.y * p.shadowDistance.y);
    mesh->SetFontSharedMaterial(shadowLength > 0 ? shadowMaterials[index] : materials[index]);

    // Puts back the width and height measured before the swap.
    if (auto* rt = mesh->GetRectTransform()) {
        rt->SetSizeWithCurrentAnchors(0, p.size.x);
        rt->SetSizeWithCurrentAnchors(1, p.size.y);
    }
    // ProgressBar writes to both of its text fields when they are set, so moving the reference
    // keeps its label up to date after the conversion.
    if (isBarText) {
        bar->progressText = nullptr;
        bar->progressTextTMP = mesh;
    }
}

void ChangeTextToTextMeshPro::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("fontAsset", fontAsset);
    v.Field("materials", materials);
    v.Field("shadowMaterials", shadowMaterials);
}

}  // namespace QXGame
