#include "engine/bundle/AssetBundleRequest.h"

#include "engine/core/Debug.h"

namespace Engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Start(const Ref<AssetBundle>& bundle, int index) {
    auto request = std::make_shared<AssetBundleRequest>();
    request->m_Bundle = bundle;
    request->m_Index = index;
    const BundleReader* reader = bundle && index >= 0 ? bundle->InternalReader().get() : nullptr;
    if (reader) request->m_Reader = bundle->InternalReaderHandle();
    // A stored entry in memory is read here: a worker would only copy the same bytes, and
    // handing it over and back costs more than the copy. It still completes in a later frame.
    bool toWorker = reader && !reader->IsCheapToRead(static_cast<size_t>(index));
    Begin(request, toWorker);
    return request;
}

void AssetBundleRequest::Work(int slot) {
    Result& result = m_Result[slot];
    // Held for the read, so an unload meanwhile can not take the bytes away under it.
    std::shared_ptr<const BundleReader> reader = m_Reader ? m_Reader->lock() : nullptr;
    if (reader) result.decoded = reader->ReadPayload(static_cast<size_t>(m_Index), result.payload, result.error);
}

void AssetBundleRequest::Complete() {
    Result& result = m_Result[ResultSlot()];
    std::string payload = std::move(result.payload);
    const std::string& error = result.error;
    if (result.decoded) {
        // A bundle unloaded meanwhile gives no asset.
        if (AssetBundle* bundle = m_Bundle.Get()) m_Asset = bundle->InternalBuild(m_Index, std::move(payload));
    } else if (!error.empty() || !WorkFailure().empty()) {
        Debug::LogError("AssetBundle request failed: " + (error.empty() ? WorkFailure() : error));
        if (!error.empty())
            if (AssetBundle* bundle = m_Bundle.Get()) AssetBundle::InternalReportUnreadable(bundle->SourcePath(), error);
    }
}

}  // namespace Engine
