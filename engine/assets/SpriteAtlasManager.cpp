/*
 * Connects requests for an atlas with the listeners that supply it, and remembers registered
 * atlases by tag. All of it sits in one shared state object made on first use.
 */
#include "engine/assets/SpriteAtlasManager.h"

#include <map>

namespace Engine {

namespace {
struct State {
    Event<const std::string&, SpriteAtlasManager::AtlasCallback> requested;
    Event<Ref<SpriteAtlas>> registered;
    std::map<std::string, Ref<SpriteAtlas>> bound;
};
State& S() {
    static State* s = new State;  // never destroyed: a Player kept in a static may outlive it at exit
    return *s;
}
}  // namespace

Event<const std::string&, SpriteAtlasManager::AtlasCallback>& SpriteAtlasManager::atlasRequested() { return S().requested; }
Event<Ref<SpriteAtlas>>& SpriteAtlasManager::atlasRegistered() { return S().registered; }

bool SpriteAtlasManager::RequestAtlas(const std::string& tag, AtlasCallback callback) {
    // Without a listener the callback would never be answered, so false tells the caller.
    if (S().requested.Empty()) return false;
    S().requested.Invoke(tag, std::move(callback));
    return true;
}

void SpriteAtlasManager::Register(const Ref<SpriteAtlas>& atlas) {
    if (!atlas) return;
    // Binding comes before the announcement so that listeners already find the tag registered; a
    // second atlas with the same tag replaces the first.
    S().bound[atlas->Tag()] = atlas;
    S().registered.Invoke(atlas);
}

bool SpriteAtlasManager::IsRegistered(const std::string& tag) {
    auto it = S().bound.find(tag);
    return it != S().bound.end() && it->second;
}

// Drops the bound atlases only; listeners of both events stay subscribed.
void SpriteAtlasManager::InternalReset() { S().bound.clear(); }

}  // namespace Engine
