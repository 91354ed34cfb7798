#include "framework/common/DelayActionManager.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Player.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

namespace QXGame {

QX_REGISTER_TYPE(DelayActionManager, Engine::ScriptComponent)

namespace {
// Calls of destroyed managers, in the order they would have run. They belong to the
// player whose engine object `owner` is: a player that ends takes them with it.
struct CarriedOver {
    Engine::Ref<Engine::Object> owner;
    std::vector<DelegateInfo> actions;
};
CarriedOver& Carried() {
    static CarriedOver carried;
    return carried;
}
bool HasCarriedOver() {
    CarriedOver& c = Carried();
    if (!c.owner) c.actions.clear();
    return !c.actions.empty();
}
}  // namespace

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
    if (!Exist()) {
        _instance = manager.Get();
        manager->AdoptCarriedOver();
    }
    return *manager;
}

void DelayActionManager::ResumeCarriedOver() {
    if (!Exist() && HasCarriedOver()) GetOrCreate();
}

void DelayActionManager::Awake() {
    MonoSingleton::Awake();
    if (Instance() == this) AdoptCarriedOver();
}

void DelayActionManager::OnDestroy() {
    CarryOver();
    MonoSingleton::OnDestroy();
}

void DelayActionManager::CarryOver() {
    if (m_Actions[0].empty() && m_Actions[1].empty()) return;
    // While the player itself closes, nothing will run again.
    Engine::Player* player = Engine::Player::Current();
    if (!player || !player->Workers()) {
        m_Actions[0].clear();
        m_Actions[1].clear();
        return;
    }
    CarriedOver& c = Carried();
    if (!c.owner) {
        c.actions.clear();
        c.owner = Engine::Object::Create<Engine::Object>();
        c.owner->SetName("DelayActionManager carried-over calls");
    }
    for (int i : {m_Index, (m_Index + 1) % 2}) {
        for (DelegateInfo& info : m_Actions[i]) c.actions.push_back(std::move(info));
        m_Actions[i].clear();
    }
}

void DelayActionManager::AdoptCarriedOver() {
    if (!HasCarriedOver()) return;
    // Into the list of the second pass from now: never earlier than they were due.
    auto& list = m_Actions[(m_Index + 1) % 2];
    for (DelegateInfo& info : Carried().actions) list.push_back(std::move(info));
    Carried().actions.clear();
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
