#pragma once
// Idle reference objects by class, so that references are recycled instead of made
// anew; the lists that hold them are recycled too.
#include "framework/resource/IAssetReference.h"
#include "framework/resource/ReferenceType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace QXGame::Resource {

class AssetReferencePool {
public:
    using List = std::vector<std::shared_ptr<IAssetReference>>;

    AssetReferencePool(int32_t poolMaxSize, int32_t poolInitCapacity, int32_t poolCacheMaxSize);

    // The last idle object of the class, or a new one.
    std::shared_ptr<IAssetReference> New(const ReferenceType& type, size_t typeHash);
    // Keeps a destroyed object for reuse unless its class already has the maximum idle.
    void Release(size_t typeHash, std::shared_ptr<IAssetReference> obj);

    size_t IdleCount(size_t typeHash) const;
    size_t SpareListCount() const { return m_PoolCache.size(); }

private:
    int32_t m_PoolMaxSize;
    int32_t m_PoolInitCapacity;
    int32_t m_PoolCacheMaxSize;
    std::vector<List> m_PoolCache;
    std::unordered_map<size_t, List> m_Pools;
};

}  // namespace QXGame::Resource
