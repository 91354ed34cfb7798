/*
 * Answers dependency and hash questions from a flat list of bundle records. Lookups go through
 * Find, a linear search, and an unknown bundle gives an empty result instead of an error.
 */
#include "engine/bundle/AssetBundleManifest.h"

#include <deque>
#include <set>

namespace Engine {

QX_REGISTER_TYPE(AssetBundleManifest, Object)

void AssetBundleManifest::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_Bundles", m_Bundles);
}

const AssetBundleManifest::BundleInfo* AssetBundleManifest::Find(const std::string& bundle) const {
    // With duplicate names the first record added wins.
    for (auto& b : m_Bundles)
        if (b.name == bundle) return &b;
    return nullptr;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (auto& b : m_Bundles) out.push_back(b.name);
    return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundle) const {
    const BundleInfo* b = Find(bundle);
    return b ? b->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
    std::vector<std::string> out;
    // Starting with the bundle itself keeps it out of the result even when dependencies form a
    // cycle.
    std::set<std::string> seen{bundle};
    std::deque<std::string> queue{bundle};
    // Breadth first: if A needs B and C, and both need D, the result is B, C, D.
    while (!queue.empty()) {
        const BundleInfo* b = Find(queue.front());
        queue.pop_front();
        // A dependency without its own record is still listed, but leads no further.
        if (!b) continue;
        for (auto& d : b->dependencies)
            if (seen.insert(d).second) {
                out.push_back(d);
                queue.push_back(d);
            }
    }
    return out;
}

std::string AssetBundleManifest::GetAssetBundleHash(const std::string& bundle) const {
    const BundleInfo* b = Find(bundle);
    return b ? b->hash : std::string();
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Clone() const {
    auto copy = std::make_shared<AssetBundleManifest>();
    copy->SetName(GetName());
    copy->m_Bundles = m_Bundles;
    return copy;
}

}  // namespace Engine
