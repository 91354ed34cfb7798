/*
 * On Awake, finds the text component, settles the key and shows its localized text through value.
 */
#include "framework/ui/UILocalizePackage.h"

#include "engine/scene/GameObject.h"
#include "framework/launcher/LocalizationUtil.h"

namespace QXGame {

QX_REGISTER_TYPE(UILocalizePackage, Engine::ScriptComponent)

void UILocalizePackage::Awake() {
    mText = GetGameObject().GetComponent<Engine::Text>();
    mTextMesh = GetGameObject().GetComponent<Engine::MeshText>();
    if (key.empty()) {
        if (mText) key = mText->GetText();
        else if (mTextMesh) key = mTextMesh->GetText();
    }
    // When the lookup gives an empty text, value leaves the shown text as it was.
    if (!key.empty()) value(LocalizationUtil::GetLocalText(key));
}

void UILocalizePackage::value(const std::string& text) {
    if (text.empty()) return;
    // With both components present, the UI text wins.
    if (mText) mText->SetText(text);
    else if (mTextMesh) mTextMesh->SetText(text);
}

void UILocalizePackage::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("key", key);
}

}  // namespace QXGame
