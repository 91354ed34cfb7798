/*
 * Queues a deferred call that completes the owner synchronously, holding the operation only weakly
 * so that a dropped or superseded step does nothing when the call runs.
 */
#include "framework/resource/DelayedOperation.h"

#include "framework/common/DelayActionManager.h"
#include "framework/resource/AssetReferenceBase.h"

namespace QXGame::Resource {

void DelayedOperation::Start() {
    std::weak_ptr<InnerAsyncOperation> self = weak_from_this();
    DelayActionManager::GetOrCreate().AddDelayAction(DynamicDelegate("DelayedOperation", [self] {
        auto op = std::static_pointer_cast<DelayedOperation>(self.lock());
        if (!op) return;
        if (auto o = op->CurrentOwner()) o->CompleteSynchronously();
    }));
}

}  // namespace QXGame::Resource
