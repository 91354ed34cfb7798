#pragma once
// Late binding of sprite atlases: when the engine draws a sprite whose atlas was left
// out of the package it asks, by the atlas tag, whoever listens to atlasRequested; the
// listener hands the atlas to the callback (or null). Registering an atlas announces it.
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {

class SpriteAtlasManager {
public:
    using AtlasCallback = Action<Ref<SpriteAtlas>>;

    static Event<const std::string&, AtlasCallback>& atlasRequested();
    static Event<Ref<SpriteAtlas>>& atlasRegistered();

    // The engine's side: asks the listeners for the atlas of `tag`; the answer comes
    // through `callback`, at once or in a later frame. False when nobody listens.
    static bool RequestAtlas(const std::string& tag, AtlasCallback callback);
    // Binds an atlas the engine received and announces it.
    static void Register(const Ref<SpriteAtlas>& atlas);
    static bool IsRegistered(const std::string& tag);
    static void InternalReset();
};

}  // namespace Engine
