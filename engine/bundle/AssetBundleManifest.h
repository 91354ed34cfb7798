#pragma once
// The bundle-dependency manifest: every bundle of a build with its hash and the bundles
// it refers to directly. It travels as "AssetBundleManifest" in the bundle named after
// the bundle folder.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AssetBundleManifest : public Object {
    QX_OBJECT("AssetBundleManifest")
public:
    struct BundleInfo {
        std::string name;
        std::string hash;
        std::vector<std::string> dependencies;
        void Fields(FieldVisitor& v) {
            v.Field("name", name);
            v.Field("hash", hash);
            v.Field("dependencies", dependencies);
        }
    };

    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
    // Direct and indirect dependencies, each once, nearest first; never the bundle itself.
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;
    std::string GetAssetBundleHash(const std::string& bundle) const;

    void AddBundle(BundleInfo info) { m_Bundles.push_back(std::move(info)); }
    const std::vector<BundleInfo>& Bundles() const { return m_Bundles; }
    // A copy that is not owned by the engine, so it outlives the bundle it came from.
    std::shared_ptr<AssetBundleManifest> Clone() const;
    void Fields(FieldVisitor& v) override;

private:
    const BundleInfo* Find(const std::string& bundle) const;
    std::vector<BundleInfo> m_Bundles;
};

}  // namespace Engine
