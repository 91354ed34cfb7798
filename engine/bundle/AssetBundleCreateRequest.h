#pragma once
// The request of an asynchronous bundle load. A worker thread maps and checks the file;
// the bundle is made on the main thread in a frame after the one that started it, or
// at once by WaitForCompletion.
#include "engine/bundle/AssetBundle.h"
#include "engine/runtime/AsyncOperation.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

class AssetBundleCreateRequest : public AsyncOperation {
public:
    // Null until done, and when the file could not be read.
    Ref<AssetBundle> GetAssetBundle() const { return m_Bundle; }
    void WaitForCompletion() override;

    // Engine internals.
    static std::shared_ptr<AssetBundleCreateRequest> Start(std::string path, std::string memory, bool fromMemory, uint32_t crc, uint64_t offset);

private:
    static void PostCompletion(std::shared_ptr<AssetBundleCreateRequest> request);
    void Finish();
    std::mutex m_Mutex;
    std::condition_variable m_Cv;
    bool m_WorkDone = false;
    std::shared_ptr<const BundleReader> m_Reader;
    std::string m_Error;
    std::string m_Path;
    int m_StartFrame = 0;
    Ref<AssetBundle> m_Bundle;
};

}  // namespace Engine
