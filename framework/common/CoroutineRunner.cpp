/*
 * Builds the host lazily in Instance(), while Awake() asks for persistence itself, so a runner
 * added by other means is also kept across loads.
 */
#include "framework/common/CoroutineRunner.h"

#include "engine/scene/GameObject.h"

namespace QXGame {

QX_REGISTER_TYPE(CoroutineRunner, Engine::ScriptComponent)

Engine::Ref<CoroutineRunner> CoroutineRunner::Instance() {
    if (!instance) {
        auto go = Engine::GameObject::Create("_CoroutineRunner");
        instance = go->AddComponent<CoroutineRunner>();
    }
    return instance;
}

void CoroutineRunner::Awake() { Engine::Object::DontDestroyOnLoad(Engine::Ref<CoroutineRunner>(this)); }

}  // namespace QXGame
