#pragma once
// The request of an asynchronous asset load: a worker reads and decodes the entry (a
// small stored entry of bytes in memory is copied at the start instead), the object is
// made on the main thread in a later frame (or at once by WaitForCompletion). A bundle
// unloaded before then gives no asset; a read still queued is skipped.
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleLoadOperation.h"

#include <memory>
#include <string>

namespace Engine {

class AssetBundleRequest : public BundleLoadOperation {
public:
    // The loaded asset; null until done, and when the bundle has no such asset.
    Ref<Object> GetAsset() const { return m_Asset; }
    template <class T>
    Ref<T> GetAsset() const { return RefCast<T>(m_Asset); }

    // Engine internals: `index` -1 completes with no asset.
    static std::shared_ptr<AssetBundleRequest> Start(const Ref<AssetBundle>& bundle, int index);

protected:
    void Work(int slot) override;
    void DiscardWork(int slot) override { m_Result[slot] = Result(); }
    void Complete() override;

private:
    // Inputs. The reader is weak so that unloading the bundle frees its bytes at once.
    AssetBundle::ReaderHandle m_Reader;
    Ref<AssetBundle> m_Bundle;
    int m_Index = -1;
    // Written by the work into its slot, read by Complete.
    struct Result {
        bool decoded = false;
        std::string payload;
        std::string error;
    };
    Result m_Result[2];

    Ref<Object> m_Asset;
};

}  // namespace Engine
