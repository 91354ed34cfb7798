/*
 * Turns each atlas request into a counted load and passes the result to the engine's callback. The
 * handles wait in _referenceHandlers, where Update polls them each frame and OnDestroy empties
 * what is left.
 */
#include "framework/resource/SpriteAtlasLoader.h"

#include "framework/resource/ResourceManager.h"

#include "engine/core/Debug.h"

namespace QXGame::Resource {

QX_REGISTER_TYPE(SpriteAtlasLoader, Engine::ScriptComponent)

void SpriteAtlasLoader::OnEnable() {
    Engine::SpriteAtlasManager::atlasRequested().Add(RequestCallback::Bind(this, &SpriteAtlasLoader::RequestAtlas));
    Engine::SpriteAtlasManager::atlasRegistered().Add(RegisterCallback::Bind(this, &SpriteAtlasLoader::RegisterAtlas));
}

void SpriteAtlasLoader::OnDisable() {
    // Remove gets a newly bound action, so it must name the same object and method as the one
    // added in OnEnable.
    Engine::SpriteAtlasManager::atlasRequested().Remove(RequestCallback::Bind(this, &SpriteAtlasLoader::RequestAtlas));
    Engine::SpriteAtlasManager::atlasRegistered().Remove(RegisterCallback::Bind(this, &SpriteAtlasLoader::RegisterAtlas));
}

void SpriteAtlasLoader::RequestAtlas(const std::string& tag, Engine::SpriteAtlasManager::AtlasCallback callback) {
    auto handler = ResourceManager::Instance().LoadSpriteAtlasAsync(
        tag, [callback = std::move(callback)](const Engine::Ref<Engine::SpriteAtlas>& atlas) { callback(atlas); });
    // A back end may return null, as for an unknown tag; keeping nulls out lets Update and
    // OnDestroy use every entry unchecked.
    if (handler) _referenceHandlers.push_back(std::move(handler));
}

void SpriteAtlasLoader::Update() {
    // Walking backwards keeps erasing simple: removing entry 1 of 3 moves entry 2 down, which was
    // already visited, and entry 0 comes next.
    for (size_t i = _referenceHandlers.size(); i-- > 0;) {
        auto& handler = _referenceHandlers[i];
        // A handle made invalid elsewhere can only be dropped.
        if (!handler->IsValid()) {
            _referenceHandlers.erase(_referenceHandlers.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (handler->IsDone()) {
            // The erase invalidates the handler reference, so the handle is moved out first and
            // released last.
            auto done = std::move(handler);
            _referenceHandlers.erase(_referenceHandlers.begin() + static_cast<std::ptrdiff_t>(i));
            done->Release();
        }
    }
}

void SpriteAtlasLoader::OnDestroy() {
    auto handlers = std::move(_referenceHandlers);
    _referenceHandlers.clear();
    for (auto& handler : handlers)
        if (handler->IsValid()) handler->Release();
}

void SpriteAtlasLoader::RegisterAtlas(Engine::Ref<Engine::SpriteAtlas> atlas) {
    Engine::Debug::Log("Register: " + (atlas ? atlas->GetName() : std::string()));
}

}  // namespace QXGame::Resource
