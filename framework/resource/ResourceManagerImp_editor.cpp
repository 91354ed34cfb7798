/*
 * Passes scene names unchanged to the engine, neither shortening them nor looking up a bundle, so
 * unloading a scene has no handle to release.
 */
#include "framework/resource/ResourceManagerImp_editor.h"

#include "engine/scene/SceneManager.h"

namespace QXGame::Resource {

void ResourceManagerImp_editor::ClearAllResource() {
    if (m_LuaBundleHandler) {
        m_LuaBundleHandler->Release();
        m_LuaBundleHandler.reset();
    }
}

void ResourceManagerImp_editor::LoadScene(const std::string& sceneName) { Engine::SceneManager::LoadScene(sceneName, Engine::LoadSceneMode::Single); }

void ResourceManagerImp_editor::UnLoadScene(const std::string& sceneName) { Engine::SceneManager::UnloadSceneAsync(sceneName); }

}  // namespace QXGame::Resource
