#pragma once
// The request of an asynchronous bundle load: a worker maps and checks the file (or the
// bytes); the bundle is made on the main thread in a later frame, or at once by
// WaitForCompletion.
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleLoadOperation.h"

#include <memory>
#include <string>

namespace Engine {

class AssetBundleCreateRequest : public BundleLoadOperation {
public:
    // Null until done, and when the file could not be read.
    Ref<AssetBundle> GetAssetBundle() const { return m_Bundle; }

    // Engine internals.
    static std::shared_ptr<AssetBundleCreateRequest> Start(std::string path, std::string memory, bool fromMemory, uint32_t crc, uint64_t offset);

protected:
    void Work(int slot) override;
    bool CanWorkTwice() const override { return !m_FromMemory; }
    void DiscardWork(int slot) override { m_Result[slot] = Result(); }
    void Complete() override;

private:
    // Inputs, set before the work starts.
    std::string m_Path;
    std::string m_Memory;
    bool m_FromMemory = false;
    uint32_t m_Crc = 0;
    uint64_t m_Offset = 0;
    // Written by the work into its slot, read by Complete.
    struct Result {
        std::shared_ptr<const BundleReader> reader;
        std::string error;
        bool read = false;  // the file was read: a failure is about its bytes
    };
    Result m_Result[2];

    Ref<AssetBundle> m_Bundle;
};

}  // namespace Engine
