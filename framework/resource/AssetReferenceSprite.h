#pragma once
// One sprite by name: from the atlas the asset path names (".spriteatlas") or among
// the sprites cut from the texture it names. The sprite's name is the sub-asset name.
#include "framework/resource/AssetReference.h"

#include "engine/assets/Sprite.h"

namespace QXGame::Resource {

class AssetReferenceSprite : public AssetReference<Engine::Sprite> {
public:
    static std::string ClassName() { return "AssetReferenceSprite"; }
    const ReferenceType& GetReferenceClass() const override { return ReferenceType::Of<AssetReferenceSprite>(); }

protected:
    void FindDependency() override;
    void OnDepAllLoaded() override { FinishFromDependency(); }
    void OnDepAllLoadedAsync() override { FinishFromDependency(); }

private:
    void FinishFromDependency();
};

}  // namespace QXGame::Resource
