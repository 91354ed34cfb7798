#pragma once
// Gives a text-mesh text its outline and drop shadow: through the scene's shared
// material cache when created, or on a private material of its own on Refresh (for
// a text whose look is tuned live and must not change its neighbours).
#include "engine/assets/Material.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/MeshText.h"

#include <string>

namespace QXGame {

class TMPController : public Engine::ScriptComponent {
    QX_OBJECT("TMPController")
public:
    Engine::Ref<Engine::MeshText> text;
    Engine::Color outlineColor = Engine::Color::black();
    float outlineWidth = 0;
    Engine::Color shadowColor = Engine::Color::black();
    Engine::Vector2 shadowDistance{0, 0};
    Engine::Ref<Engine::Material> curMat;

    void Refresh();
    // "->root->child->...->tr": the names from the root down to tr.
    static std::string GetParentsName(const Engine::Transform* tr);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    bool FindText();
};

}  // namespace QXGame
