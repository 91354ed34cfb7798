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

void AssetBundleCreateRequest::Work() {
    std::shared_ptr<const BundleBytes> bytes = m_FromMemory ? BundleBytes::FromMemory(std::move(m_Memory)) : BundleBytes::OpenFile(m_Path, m_Error);
    if (!bytes) return;
    m_Mapped = true;
    m_Reader = AssetBundle::InternalOpen(std::move(bytes), m_Offset, m_Crc, m_Error);
}

void AssetBundleCreateRequest::Complete() {
    std::shared_ptr<const BundleReader> reader = std::move(m_Reader);
    std::string error = WorkFailure().empty() ? m_Error : WorkFailure();
    if (reader) m_Bundle = AssetBundle::InternalCreate(std::move(reader), m_Path);
    else {
        Debug::LogError("The AssetBundle '" + (m_Path.empty() ? std::string("<memory>") : m_Path) + "' can not be loaded: " + error + ".");
        if (m_Mapped && WorkFailure().empty()) AssetBundle::InternalReportUnreadable(m_Path, error);
    }
}

}  // namespace Engine
