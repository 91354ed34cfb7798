#include "framework/common/DelayActionManager.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

namespace QXGame {

QX_REGISTER_TYPE(DelayActionManager, Engine::ScriptComponent)

void DelayActionManager::AddDelayAction(DynamicDelegate action, std::vector<std::any> parameters) {
    m_Actions[(m_Index + 1) % 2].push_back(DelegateInfo{std::move(action), std::move(parameters)});
}

void DelayActionManager::Destroy() {
    Engine::Object::DestroyImmediate(Engine::Ref<Engine::GameObject>(&GetGameObject()));
}

DelayActionManager& DelayActionManager::GetOrCreate() {
    if (Exist()) return *Instance();
    auto go = Engine::GameObject::Create("_DelayActionManager");
    Engine::Object::DontDestroyOnLoad(go);
    auto manager = go->AddComponent<DelayActionManager>();
    // Another manager may be registered but already destroyed and not yet cleared.
    if (!Exist()) _instance = manager.Get();
    return *manager;
}

void DelayActionManager::LateUpdate() {
    std::vector<DelegateInfo>& list = m_Actions[m_Index];
    if (!list.empty()) {
        // Calls added meanwhile go to the other list, so this one stays as it is while it runs.
        m_Running.swap(list);
        for (DelegateInfo& info : m_Running) {
            try {
                info.m_Delegate.DynamicInvoke(info.m_Target);
            } catch (const std::exception& e) {
                Engine::Debug::LogError(fmt::format("Exception thrown in DynamicInvoke: {0} {1}", e.what(), info.m_Delegate.MethodName()));
            } catch (...) {
                Engine::Debug::LogError(fmt::format("Exception thrown in DynamicInvoke: {0} {1}", "unknown failure", info.m_Delegate.MethodName()));
            }
        }
        m_Running.clear();
        if (list.empty()) list.swap(m_Running);
    }
    m_Index = (m_Index + 1) % 2;
}

}  // namespace QXGame
