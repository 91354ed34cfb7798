/*
 * Recycles reference objects in one list per type hash, taking from and adding to the back. A
 * class has an entry in the map from its first released object until New takes its last one. The
 * emptied list then moves to a bounded store of spares, from which Release draws when a class
 * needs a list again.
 */
#include "framework/resource/AssetReferencePool.h"

#include <algorithm>

namespace QXGame::Resource {

AssetReferencePool::AssetReferencePool(int32_t poolMaxSize, int32_t poolInitCapacity, int32_t poolCacheMaxSize)
    : m_PoolMaxSize(poolMaxSize), m_PoolInitCapacity(poolInitCapacity), m_PoolCacheMaxSize(poolCacheMaxSize) {
    // Negative sizes are clamped to 0, since the cast to size_t would turn them into huge
    // requests.
    m_PoolCache.reserve(static_cast<size_t>(std::max(0, poolCacheMaxSize)));
    for (int32_t i = 0; i < poolCacheMaxSize; ++i) {
        m_PoolCache.emplace_back();
        m_PoolCache.back().reserve(static_cast<size_t>(std::max(0, poolInitCapacity)));
    }
}

std::shared_ptr<IAssetReference> AssetReferencePool::New(const ReferenceType& type, size_t typeHash) {
    auto it = m_Pools.find(typeHash);
    if (it != m_Pools.end() && !it->second.empty()) {
        List& list = it->second;
        // An object still inside its own destruction (its subscribers are loading
        // content) is not handed out yet.
        if (!list.back()->IsValid()) {
            std::shared_ptr<IAssetReference> obj = std::move(list.back());
            list.pop_back();
            if (list.empty()) {
                // The list must be moved out before the erase, which destroys the map entry it
                // lives in.
                if (static_cast<int32_t>(m_PoolCache.size()) < m_PoolCacheMaxSize) m_PoolCache.push_back(std::move(list));
                m_Pools.erase(it);
            }
            return obj;
        }
    }
    return type.create();
}

void AssetReferencePool::Release(size_t typeHash, std::shared_ptr<IAssetReference> obj) {
    auto it = m_Pools.find(typeHash);
    if (it == m_Pools.end()) {
        List list;
        if (!m_PoolCache.empty()) {
            list = std::move(m_PoolCache.back());
            m_PoolCache.pop_back();
        } else {
            list.reserve(static_cast<size_t>(std::max(0, m_PoolInitCapacity)));
        }
        it = m_Pools.emplace(typeHash, std::move(list)).first;
    }
    // Beyond the maximum the object is not stored and this share of it ends here.
    if (static_cast<int32_t>(it->second.size()) < m_PoolMaxSize) it->second.push_back(std::move(obj));
}

size_t AssetReferencePool::IdleCount(size_t typeHash) const {
    auto it = m_Pools.find(typeHash);
    return it == m_Pools.end() ? 0 : it->second.size();
}

}  // namespace QXGame::Resource
