#pragma once
// Scenes: descriptions on disk (JSON) in a build list where index 0 is the boot
// scene, and descriptions supplied by loaded bundles. Loading replaces every scene
// (single mode) or adds one (additive); objects kept across loads survive.
#include "engine/runtime/AsyncOperation.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneLoadOperation : public AsyncOperation {
public:
    void InternalFinish() { MarkDone(); }
};

class SceneManager {
public:
    // The build list: scene names and the JSON files describing them.
    static void SetBuildScenes(std::vector<std::pair<std::string, std::string>> nameAndPath);
    static int SceneCountInBuildSettings();
    // A scene description a bundle carries; shadows none of the build list.
    static void RegisterSceneSource(const std::string& name, std::function<nlohmann::json()> load);
    static void UnregisterSceneSource(const std::string& name);

    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetSceneAt(int index);
    static int SceneCount();
    static Scene* DontDestroyOnLoadScene();
    // Immediately, as the boot does; false when the scene is unknown or unreadable.
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Done in the next frame; null when the scene is unknown.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(const std::string& name);

    // Engine internals.
    static Scene* EnsureActiveScene();
    static void Reset();
    static void InternalRunPendingLoads();
};

}  // namespace Engine
