#pragma once
// The loading rule shared by the packaged settings assets: the live instance if
// there is one, else the asset of the type's resource name from the built-in
// resources, else a fresh in-memory instance with the defaults (never written).
#include "engine/resources/BuiltinResources.h"
#include "engine/resources/ScriptableObject.h"

namespace QXGame::Config {

template <class T>
T& LoadPackagedSetting(Engine::Ref<T>& instance, const char* resourceName) {
    if (!instance) instance = Engine::BuiltinResources::Load<T>(resourceName);
    if (!instance) instance = Engine::ScriptableObject::CreateInstance<T>();
    return *instance;
}

}  // namespace QXGame::Config
