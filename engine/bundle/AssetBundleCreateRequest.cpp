/*
 * Loads a bundle in two steps: Work opens and checks the bytes into a result slot, then Complete
 * turns the chosen slot's reader into a bundle or logs the failure. Start fills in the inputs
 * before Begin, since Work reads them without a lock.
 */
#include "engine/bundle/AssetBundleCreateRequest.h"

#include "engine/core/Debug.h"

namespace Engine {

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Start(std::string path, std::string memory, bool fromMemory, uint32_t crc,
                                                                          uint64_t offset) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    request->m_Path = fromMemory ? std::string() : std::move(path);
    request->m_Memory = std::move(memory);
    request->m_FromMemory = fromMemory;
    request->m_Crc = crc;
    request->m_Offset = offset;
    Begin(request);
    return request;
}

void AssetBundleCreateRequest::Work(int slot) {
    Result& result = m_Result[slot];
    // Moving the memory out uses it up, which is why CanWorkTwice refuses a second run for
    // in-memory bundles.
    std::shared_ptr<const BundleBytes> bytes =
        m_FromMemory ? BundleBytes::FromMemory(std::move(m_Memory)) : BundleBytes::OpenFile(m_Path, result.error);
    if (!bytes) return;
    // Set before the bundle is parsed, so a later failure counts as bad content and not as an
    // unopened file.
    result.read = true;
    result.reader = AssetBundle::InternalOpen(std::move(bytes), m_Offset, m_Crc, result.error);
}

void AssetBundleCreateRequest::Complete() {
    Result& result = m_Result[ResultSlot()];
    std::shared_ptr<const BundleReader> reader = std::move(result.reader);
    // A failure of the work itself takes precedence over the slot's error, and is not reported as
    // file damage below.
    std::string error = WorkFailure().empty() ? result.error : WorkFailure();
    if (reader) m_Bundle = AssetBundle::InternalCreate(std::move(reader), m_Path);
    else {
        Debug::LogError("The AssetBundle '" + (m_Path.empty() ? std::string("<memory>") : m_Path) + "' can not be loaded: " + error + ".");
        if (result.read && WorkFailure().empty()) AssetBundle::InternalReportUnreadable(m_Path, error);
    }
}

}  // namespace Engine
