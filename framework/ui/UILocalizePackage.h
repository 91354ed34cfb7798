#pragma once
// Puts the launcher text of a key into the UI text (or text-mesh text) on its object;
// without a key, the text it already shows is the key.
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/MeshText.h"
#include "engine/ui/Text.h"

#include <string>

namespace QXGame {

class UILocalizePackage : public Engine::ScriptComponent {
    QX_OBJECT("UILocalizePackage")
public:
    std::string key;
    Engine::Ref<Engine::Text> mText;
    Engine::Ref<Engine::MeshText> mTextMesh;

    // Write-only: an empty value is ignored.
    void value(const std::string& text);
    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace QXGame
