#pragma once
// The persistent host of framework routines: one component on the scene object
// "_CoroutineRunner", kept across scene loads and made again on the next request
// when something destroyed it. (Not the engine's routine scheduler of the same name.)
#include "engine/core/Ref.h"
#include "engine/scene/ScriptComponent.h"

namespace QXGame {

class CoroutineRunner : public Engine::ScriptComponent {
    QX_OBJECT("CoroutineRunner")
public:
    static Engine::Ref<CoroutineRunner> Instance();

protected:
    void Awake() override;

private:
    static inline Engine::Ref<CoroutineRunner> instance;
};

}  // namespace QXGame
