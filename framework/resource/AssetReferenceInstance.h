#pragma once
// A new scene object copied from an object template. It depends on the template's
// reference for the same path; every instance request makes its own (never cached).
#include "framework/resource/AssetReference.h"

#include "engine/scene/GameObject.h"

namespace QXGame::Resource {

class AssetReferenceInstance : public AssetReference<Engine::GameObject> {
public:
    static std::string ClassName() { return "AssetReferenceInstance"; }
    const ReferenceType& GetReferenceClass() const override { return ReferenceType::Of<AssetReferenceInstance>(); }

    // Copies the loaded template, or finishes with no result.
    void Instantiate();

protected:
    void FindDependency() override;
    void OnDepAllLoaded() override { Instantiate(); }
    void OnDepAllLoadedAsync() override { Instantiate(); }
};

}  // namespace QXGame::Resource
