#pragma once
// The asynchronous step of a reference without bundles: its synchronous step, run
// by the deferred-call service at the end of the next frame.
#include "framework/resource/InnerAsyncOperation.h"

namespace QXGame::Resource {

class DelayedOperation : public InnerAsyncOperation {
public:
    explicit DelayedOperation(std::shared_ptr<AssetReferenceBase> owner) : InnerAsyncOperation(std::move(owner)) {}
    void Start() override;
};

}  // namespace QXGame::Resource
