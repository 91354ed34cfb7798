#pragma once
// The request of an asynchronous asset load: a worker thread decodes the entry, the
// object is made on the main thread in a later frame (or at once by WaitForCompletion).
#include "engine/bundle/AssetBundle.h"
#include "engine/runtime/AsyncOperation.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

class AssetBundleRequest : public AsyncOperation {
public:
    // The loaded asset; null until done, and when the bundle has no such asset.
    Ref<Object> GetAsset() const { return m_Asset; }
    template <class T>
    Ref<T> GetAsset() const { return RefCast<T>(m_Asset); }
    void WaitForCompletion() override;

    // Engine internals: `index` -1 completes with no asset.
    static std::shared_ptr<AssetBundleRequest> Start(const Ref<AssetBundle>& bundle, int index);

private:
    static void PostCompletion(std::shared_ptr<AssetBundleRequest> request);
    void Finish();
    std::mutex m_Mutex;
    std::condition_variable m_Cv;
    bool m_WorkDone = false;
    bool m_Decoded = false;
    std::string m_Payload;
    std::string m_Error;
    Ref<AssetBundle> m_Bundle;
    int m_Index = -1;
    int m_StartFrame = 0;
    Ref<Object> m_Asset;
};

}  // namespace Engine
