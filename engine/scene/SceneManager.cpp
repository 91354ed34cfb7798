/*
 * Loads, unloads and tracks scenes through one shared State. A load reads a JSON description from
 * the build list or from a registered source, makes a Scene, builds each object tree and then
 * makes it live in that scene. The LoadScene calls do this at once, while the async calls only
 * queue a request that InternalRunPendingLoads carries out later. Single mode destroys the loaded
 * scenes first, but the keep-alive scene is held apart from them and stays untouched.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"

#include <fstream>
#include <map>

namespace Engine {

using nlohmann::json;

namespace {

struct PendingLoad {
    std::string name;
    int index;
    LoadSceneMode mode;
    std::shared_ptr<SceneLoadOperation> op;
    bool unload = false;
};

struct State {
    std::vector<std::pair<std::string, std::string>> build;
    std::map<std::string, std::function<json()>> sources;
    std::vector<std::unique_ptr<Scene>> loaded;
    // Points into loaded or is null, so it must be changed whenever its scene leaves that list.
    Scene* active = nullptr;
    std::unique_ptr<Scene> ddol;
    std::vector<PendingLoad> pending;
    int nextHandle = 1;
};

State& S() {
    static State* s = new State;  // never destroyed: a Player kept in a static may outlive it at exit
    return *s;
}

// The first entry wins when a name appears twice; -1 means the name is not in the build list.
int BuildIndexOf(const std::string& name) {
    auto& b = S().build;
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i].first == name) return static_cast<int>(i);
    return -1;
}

bool Known(const std::string& name) { return BuildIndexOf(name) >= 0 || S().sources.count(name); }

bool ReadDescription(const std::string& name, json& out) {
    int index = BuildIndexOf(name);
    // Reading a file and calling a source can both throw; the catch turns that into a logged
    // failure, so callers only see false.
    try {
        if (index >= 0) {
            std::ifstream in(S().build[static_cast<size_t>(index)].second, std::ios::binary);
            if (!in) {
                Debug::LogError("Scene '" + name + "' couldn't be loaded: its file is missing");
                return false;
            }
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string error;
            if (!ParseJsonLimited(text, out, &error)) {
                Debug::LogError("Scene '" + name + "' couldn't be loaded: " + error);
                return false;
            }
            return true;
        }
        auto it = S().sources.find(name);
        if (it == S().sources.end()) return false;
        out = it->second();
        // A null document from a source counts as a failed load and is not logged here.
        return !out.is_null();
    } catch (const std::exception& e) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded: " + e.what());
        return false;
    }
}

void DestroyScene(Scene& scene) {
    auto roots = scene.GetRootGameObjects();
    // The roots are copied first because destroying an object can change the scene's own list; Get
    // is asked again for each, as one may be gone by its turn.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* go = r.Get()) ObjectRegistry::Get().DestroyNow(go);
    scene.InternalSetLoaded(false);
}

bool LoadNow(const std::string& name, LoadSceneMode mode) {
    json doc;
    // The description is read before anything is torn down, so a failed read leaves the current
    // scenes as they are.
    if (!ReadDescription(name, doc)) return false;
    auto& s = S();
    if (mode == LoadSceneMode::Single) {
        // The old scenes leave the state first, so code run by their destruction finds no active
        // or loaded scene, while the local list keeps them alive until it is over.
        auto old = std::move(s.loaded);
        s.loaded.clear();
        s.active = nullptr;
        for (auto& scene : old) DestroyScene(*scene);
    }
    auto scene = std::make_unique<Scene>(name, BuildIndexOf(name), s.nextHandle++);
    Scene* raw = scene.get();
    // Listed and marked loaded before its objects are built, so code run by MakeLive can already
    // find the scene.
    s.loaded.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || !s.active) s.active = raw;
    raw->InternalSetLoaded(true);
    const json* objects = doc.is_object() && doc.contains("objects") ? &doc["objects"] : nullptr;
    if (objects && objects->is_array()) {
        for (auto& node : *objects) {
            TreeLoadOptions opts;
            // Built as a template, the whole tree exists before its lifecycle hooks run; MakeLive
            // then starts it.
            opts.asTemplate = true;
            // Scenes of the package name built-in assets (the boot scene's global configuration).
            opts.resolveAsset = [](const std::string& n, const std::string& t) {
                return BuiltinResources::LoadObject(n, t.empty() ? "Object" : t);
            };
            if (auto root = ObjectTree::Load(node, opts)) ObjectTree::MakeLive(*root, raw);
        }
    }
    return true;
}

}  // namespace

void SceneManager::SetBuildScenes(std::vector<std::pair<std::string, std::string>> nameAndPath) { S().build = std::move(nameAndPath); }
int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(S().build.size()); }

void SceneManager::RegisterSceneSource(const std::string& name, std::function<json()> load) { S().sources[name] = std::move(load); }
void SceneManager::UnregisterSceneSource(const std::string& name) { S().sources.erase(name); }

Scene* SceneManager::GetActiveScene() { return S().active; }

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : S().loaded)
        if (s->GetName() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& l = S().loaded;
    return index >= 0 && index < static_cast<int>(l.size()) ? l[static_cast<size_t>(index)].get() : nullptr;
}

int SceneManager::SceneCount() { return static_cast<int>(S().loaded.size()); }

Scene* SceneManager::DontDestroyOnLoadScene() {
    auto& s = S();
    if (!s.ddol) {
        s.ddol = std::make_unique<Scene>("DontDestroyOnLoad", -1, 0);
        s.ddol->InternalSetLoaded(true);
    }
    return s.ddol.get();
}

Scene* SceneManager::EnsureActiveScene() {
    auto& s = S();
    if (!s.active) {
        auto scene = std::make_unique<Scene>("Untitled", -1, s.nextHandle++);
        scene->InternalSetLoaded(true);
        s.active = scene.get();
        // Joins the loaded list like any other scene, so the next single-mode load destroys it.
        s.loaded.push_back(std::move(scene));
    }
    return s.active;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        Debug::LogError("No scene at index " + std::to_string(buildIndex) + " of the package's scene list");
        return false;
    }
    return LoadNow(S().build[static_cast<size_t>(buildIndex)].first, mode);
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!Known(name)) {
        Debug::LogError("Unknown scene '" + name + "': not in the package's scene list and not in any loaded bundle");
        return false;
    }
    return LoadNow(name, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!Known(name)) {
        Debug::LogError("Unknown scene '" + name + "': not in the package's scene list and not in any loaded bundle");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    // Only the name is kept; the description is looked up when the request runs, so the load can
    // still fail then if its source has been removed.
    S().pending.push_back({name, -1, mode, op});
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) return nullptr;
    return LoadSceneAsync(S().build[static_cast<size_t>(buildIndex)].first, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) return nullptr;
    auto op = std::make_shared<SceneLoadOperation>();
    S().pending.push_back({name, -1, LoadSceneMode::Additive, op, true});
    return op;
}

void SceneManager::InternalRunPendingLoads() {
    auto& s = S();
    if (s.pending.empty()) return;
    // Requests made while the batch runs land in the emptied list and wait for the next call.
    auto batch = std::move(s.pending);
    s.pending.clear();
    for (auto& p : batch) {
        if (p.unload) {
            for (size_t i = 0; i < s.loaded.size(); ++i) {
                if (s.loaded[i]->GetName() != p.name) continue;
                // Leaves the list and hands over the active place before it is destroyed, so code
                // run meanwhile does not find it there.
                auto scene = std::move(s.loaded[i]);
                s.loaded.erase(s.loaded.begin() + static_cast<std::ptrdiff_t>(i));
                if (s.active == scene.get()) s.active = s.loaded.empty() ? nullptr : s.loaded.front().get();
                DestroyScene(*scene);
                break;
            }
        } else {
            LoadNow(p.name, p.mode);
        }
        // Finished even when the load failed or the scene was already gone, so waiting code goes
        // on.
        p.op->InternalFinish();
    }
}

void SceneManager::Reset() {
    auto& s = S();
    s.pending.clear();
    // Objects go before the Scene instances that list them are freed. The build list and the
    // handle counter survive a reset.
    for (auto& scene : s.loaded) DestroyScene(*scene);
    if (s.ddol) DestroyScene(*s.ddol);
    s.loaded.clear();
    s.active = nullptr;
    s.ddol.reset();
    s.sources.clear();
}

}  // namespace Engine
