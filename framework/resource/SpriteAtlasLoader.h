#pragma once
// Answers the engine's late-binding atlas requests through the resource manager and
// gives each atlas handle back in the first frame in which its load is done, so an
// atlas stays loaded only while other references hold it or its bundle.
#include "framework/resource/AssetReferenceHandler.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/scene/ScriptComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace QXGame::Resource {

class SpriteAtlasLoader : public Engine::ScriptComponent {
    QX_OBJECT("SpriteAtlasLoader")
public:
    void RequestAtlas(const std::string& tag, Engine::SpriteAtlasManager::AtlasCallback callback);
    void RegisterAtlas(Engine::Ref<Engine::SpriteAtlas> atlas);
    size_t PendingCount() const { return _referenceHandlers.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The handles still held stand for acquisitions nobody else can give back (a reload
    // destroys the runner's object while atlases load): released here.
    void OnDestroy() override;

private:
    using RequestCallback = Engine::Action<const std::string&, Engine::SpriteAtlasManager::AtlasCallback>;
    using RegisterCallback = Engine::Action<Engine::Ref<Engine::SpriteAtlas>>;

    std::vector<HandlePtr<AssetReferenceHandler<Engine::SpriteAtlas>>> _referenceHandlers;
};

}  // namespace QXGame::Resource
