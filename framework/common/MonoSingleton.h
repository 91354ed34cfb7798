#pragma once
// MonoSingleton<T>: a script component placed by content that registers itself when
// the engine creates it. The first one created is the instance; destroying any
// component of the type clears the registration.
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"

#include <memory>

namespace QXGame::Common {

template <class T>
class MonoSingleton : public Engine::ScriptComponent {
public:
    // The registered component, or null. A destroyed component stays visible here
    // until its destruction handler has run; Exist() tells it apart at once.
    static T* Instance() { return static_cast<T*>(_instance.Get()); }
    static bool Exist() { return Engine::IsAlive(_instance.Get()); }

    // Sets the object's active flag to (activeState && !activeSelf): false always
    // deactivates, true toggles.
    virtual void SetActive(bool activeState) {
        Engine::GameObject& go = GetGameObject();
        go.SetActive(activeState && !go.ActiveSelf());
    }

protected:
    // The registered component held with a weak handle, so a registration that a
    // subclass's destruction handler left behind reads as absent once the engine
    // has freed the component, instead of pointing at freed memory.
    class Registration {
    public:
        Registration& operator=(std::nullptr_t) {
            m_Component = nullptr;
            m_Alive.reset();
            return *this;
        }
        Registration& operator=(MonoSingleton* component) {
            m_Component = component;
            m_Alive = component ? component->weak_from_this() : std::weak_ptr<Engine::Object>();
            return *this;
        }
        MonoSingleton* Get() const { return m_Alive.expired() ? nullptr : m_Component; }
        bool operator==(const MonoSingleton* component) const { return Get() == component; }

    private:
        MonoSingleton* m_Component = nullptr;
        std::weak_ptr<Engine::Object> m_Alive;
    };

    void Awake() override {
        if (!Engine::IsAlive(_instance.Get())) _instance = this;
    }
    void OnDestroy() override { _instance = nullptr; }

    static inline Registration _instance;
};

}  // namespace QXGame::Common
