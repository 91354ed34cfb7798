#pragma once
// A handle's tie to its reference object. The handle borrows the object (no shared
// count to touch per request) while the object keeps a list of the ties that point at
// it: when it is freed it clears them, so a handle outliving it reads as invalid
// instead of reading freed memory. Main thread only, like handles themselves.
#include <memory>

namespace QXGame::Resource {

class AssetReferenceBase;
class IAssetReference;

struct ReferenceLink {
    AssetReferenceBase* reference = nullptr;
    ReferenceLink* prev = nullptr;
    ReferenceLink* next = nullptr;
    // Set when nothing else is sure to keep the object alive (a reference outside the
    // manager's cache, or one the cache dropped without destroying it).
    std::shared_ptr<IAssetReference> owner;
};

}  // namespace QXGame::Resource
