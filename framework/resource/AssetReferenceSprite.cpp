/*
 * Resolves a named sprite through one dependency, chosen by the ending of the asset path: an atlas
 * or a texture. Once that has loaded, the sprite comes from the atlas itself or from the bundle
 * behind the texture.
 */
#include "framework/resource/AssetReferenceSprite.h"

#include "framework/resource/ResourceManager.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Texture2D.h"
#include "engine/bundle/AssetBundle.h"

namespace QXGame::Resource {

namespace {
bool EndsWith(const std::string& s, std::string_view suffix) {
    // The size test comes first because the subtraction is unsigned: "a.png" has 5 characters
    // against 12 in ".spriteatlas", and 5 - 12 would wrap around.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void AssetReferenceSprite::FindDependency() {
    if (GetDependency() || !Manager()) return;
    std::shared_ptr<IAssetReference> dep;
    if (EndsWith(AssetPath(), ".spriteatlas")) dep = Manager()->GetReference<Engine::SpriteAtlas>(AssetPath());
    else dep = Manager()->GetReference<Engine::Texture2D>(AssetPath());
    if (dep) SetDependency(Dependencies{std::move(dep)});
}

void AssetReferenceSprite::FinishFromDependency() {
    IAssetReference* dep = FirstDependency();
    const std::optional<std::string>& name = SubAssetName();
    if (auto* atlas = dynamic_cast<AssetReference<Engine::SpriteAtlas>*>(dep); atlas && atlas->IsDone()) {
        OnFinished(name ? atlas->Result()->GetSprite(*name) : nullptr);
        return;
    }
    if (auto* texture = dynamic_cast<AssetReference<Engine::Texture2D>*>(dep); texture && texture->IsDone()) {
        const auto& textureDeps = texture->GetDependency();
        // The texture does not list its sprites, so the search goes to the bundle, expected as the
        // texture's first dependency.
        IAssetReference* first = textureDeps && !textureDeps->empty() ? (*textureDeps)[0].get() : nullptr;
        auto* bundleRef = dynamic_cast<AssetReference<Engine::AssetBundle>*>(first);
        Engine::AssetBundle* bundle = bundleRef ? bundleRef->Result().Get() : nullptr;
        if (bundle && name) {
            for (auto& sprite : bundle->LoadAssetWithSubAssets<Engine::Sprite>(AssetPath()))
                if (sprite && sprite->GetName() == *name) {
                    OnFinished(sprite);
                    return;
                }
        }
    }
    // Reached when the dependency is missing or not done, or when a texture has no bundle, no name
    // was asked for or no sprite matches.
    OnFinished(nullptr);
}

}  // namespace QXGame::Resource
