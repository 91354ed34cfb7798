/*
 * Both entry points first make sure there is a text, then part ways. Awake takes a material from
 * TMPManager that other texts may also be using, while Refresh writes into curMat, a copy held by
 * this component. Awake does not set curMat, and Refresh reuses it for as long as the text still
 * shows it. Where a font material or the manager is missing, the text keeps the material it had.
 */
#include "framework/ui/TMPController.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/TMPManager.h"

#include <vector>

namespace QXGame {

QX_REGISTER_TYPE(TMPController, Engine::ScriptComponent)

bool TMPController::FindText() {
    // A text assigned to the field wins; the same object is searched only while the field is
    // empty.
    if (!text) text = GetGameObject().GetComponent<Engine::MeshText>();
    return static_cast<bool>(text);
}

void TMPController::Awake() {
    if (!FindText()) return;
    TMPManager* manager = TMPManager::instance();
    // The manager can be found only once its own Awake has run, so it must wake before this
    // component.
    if (!manager) {
        Engine::Debug::LogError("TMPController: no TMPManager in the scene for " + GetParentsName(&GetTransform()));
        return;
    }
    auto mat = manager->GetMaterial(text->GetFont(), outlineColor, outlineWidth, shadowColor, shadowDistance.x, shadowDistance.y);
    if (mat) text->SetFontSharedMaterial(mat);
}

void TMPController::Refresh() {
    if (!FindText()) return;
    // If the text has been given another material since the last call, writing to the old curMat
    // would not show, so a new copy is made.
    if (!curMat || text->GetFontSharedMaterial() != curMat) {
        auto font = text->GetFont();
        auto fontMat = font ? font->GetMaterial() : nullptr;
        if (!fontMat) {
            Engine::Debug::LogError("TMPController: the text at " + GetParentsName(&GetTransform()) + " has no font material");
            return;
        }
        // Copied from the font's own material, so nothing set on the material the text showed
        // before carries over.
        curMat = Engine::Material::CreateCopy(*fontMat);
        text->SetFontSharedMaterial(curMat);
    }
    TMPManager::SetMaterialParams(*curMat, outlineColor, outlineWidth, shadowColor, shadowDistance.x, shadowDistance.y);
    text->OnValidate();  // shows the change at once
}

std::string TMPController::GetParentsName(const Engine::Transform* tr) {
    std::vector<const Engine::Transform*> chain;
    // The walk goes upwards, so the chain is collected first and joined in reverse. A null tr
    // gives an empty string.
    for (const Engine::Transform* t = tr; t; t = t->GetParent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "->" + (*it)->GetGameObject().GetName();
    return path;
}

void TMPController::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("text", text);
    v.Field("outlineColor", outlineColor);
    v.Field("outlineWidth", outlineWidth);
    v.Field("shadowColor", shadowColor);
    v.Field("shadowDistance", shadowDistance);
    v.Field("curMat", curMat);
}

}  // namespace QXGame
