#pragma once
// MonoSingleton<T>: a script component placed by content that registers itself when
// the engine creates it. The first one created is the instance; destroying any
// component of the type clears the registration.
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"

#include <memory>

namespace QXGame::Common {

template <class T>
class MonoSingleton : public Engine::ScriptComponent {
public:
    // The registered component, or null. A destroyed component stays visible here
    // until its destruction handler has run; Exist() tells it apart at once.
    static T* Instance() { return static_cast<T*>(_instance); }
    static bool Exist() { return Engine::IsAlive(_instance); }

    // Sets the object's active flag to (activeState && !activeSelf): false always
    // deactivates, true toggles.
    virtual void SetActive(bool activeState) {
        Engine::GameObject& go = GetGameObject();
        go.SetActive(activeState && !go.ActiveSelf());
    }

protected:
    void Awake() override {
        if (!Engine::IsAlive(_instance)) _instance = this;
    }
    void OnDestroy() override { _instance = nullptr; }

    static inline MonoSingleton<T>* _instance = nullptr;
};

}  // namespace QXGame::Common
