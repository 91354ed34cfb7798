#include "engine/bundle/AssetBundleRequest.h"

#include "engine/core/Debug.h"

namespace Engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Start(const Ref<AssetBundle>& bundle, int index) {
    auto request = std::make_shared<AssetBundleRequest>();
    request->m_Bundle = bundle;
    request->m_Index = index;
    if (bundle && index >= 0 && bundle->InternalReader()) request->m_Reader = bundle->InternalReaderHandle();
    Begin(request, request->m_Reader != nullptr);
    return request;
}

void AssetBundleRequest::Work() {
    // Held for the read, so an unload meanwhile can not take the mapping away under it.
    std::shared_ptr<const BundleReader> reader = m_Reader ? m_Reader->lock() : nullptr;
    if (reader) m_Decoded = reader->ReadPayload(static_cast<size_t>(m_Index), m_Payload, m_Error);
}

void AssetBundleRequest::Complete() {
    std::string payload = std::move(m_Payload);
    if (m_Decoded) {
        // A bundle unloaded meanwhile gives no asset.
        if (AssetBundle* bundle = m_Bundle.Get()) m_Asset = bundle->InternalBuild(m_Index, std::move(payload));
    } else if (!m_Error.empty() || !WorkFailure().empty()) {
        Debug::LogError("AssetBundle request failed: " + (m_Error.empty() ? WorkFailure() : m_Error));
        if (!m_Error.empty())
            if (AssetBundle* bundle = m_Bundle.Get()) AssetBundle::InternalReportUnreadable(bundle->SourcePath(), m_Error);
    }
}

}  // namespace Engine
