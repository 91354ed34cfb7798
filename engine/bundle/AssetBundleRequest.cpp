#include "engine/bundle/AssetBundleRequest.h"

#include "engine/core/Debug.h"

namespace Engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Start(const Ref<AssetBundle>& bundle, int index) {
    auto request = std::make_shared<AssetBundleRequest>();
    request->m_Bundle = bundle;
    request->m_Index = index;
    std::shared_ptr<const BundleReader> reader = bundle && index >= 0 ? bundle->InternalReader() : nullptr;
    request->m_Reader = reader;
    Begin(request, reader != nullptr);
    return request;
}

void AssetBundleRequest::Work() {
    // Held for the read, so an unload meanwhile can not take the mapping away under it.
    std::shared_ptr<const BundleReader> reader = m_Reader.lock();
    if (reader) m_Decoded = reader->ReadPayload(static_cast<size_t>(m_Index), m_Payload, m_Error);
}

void AssetBundleRequest::Complete() {
    std::string payload = std::move(m_Payload);
    if (m_Decoded) {
        // A bundle unloaded meanwhile gives no asset.
        if (AssetBundle* bundle = m_Bundle.Get()) m_Asset = bundle->InternalBuild(m_Index, payload);
    } else if (!m_Error.empty() || !WorkFailure().empty()) {
        Debug::LogError("AssetBundle request failed: " + (m_Error.empty() ? WorkFailure() : m_Error));
        if (!m_Error.empty())
            if (AssetBundle* bundle = m_Bundle.Get()) AssetBundle::InternalReportUnreadable(bundle->SourcePath(), m_Error);
    }
}

}  // namespace Engine
