#pragma once
// A component that looks like the launcher to the UI kit: same type name, same
// public field. It is not registered, so it never clashes with the real one.
#include "engine/core/FieldVisitor.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"

namespace QXTest {

class LauncherStandIn : public Engine::ScriptComponent {
    QX_OBJECT("GameLauncher")
public:
    float screenAdaptation = 0;
    void Fields(Engine::FieldVisitor& v) override {
        ScriptComponent::Fields(v);
        v.Field("screenAdaptation", screenAdaptation);
    }
};

inline Engine::Ref<LauncherStandIn> MakeLauncher(float screenAdaptation) {
    auto go = Engine::GameObject::Create("GameLauncher");
    auto launcher = go->AddComponent<LauncherStandIn>();
    launcher->screenAdaptation = screenAdaptation;
    return launcher;
}

inline void SetScreen(int width, int height) {
    auto& facts = Engine::Device::MutableFacts();
    facts.screenWidth = width;
    facts.screenHeight = height;
    facts.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace QXTest
