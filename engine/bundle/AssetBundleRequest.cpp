#include "engine/bundle/AssetBundleRequest.h"

#include "engine/core/Debug.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"

#include <thread>

namespace Engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Start(const Ref<AssetBundle>& bundle, int index) {
    auto request = std::make_shared<AssetBundleRequest>();
    request->m_Bundle = bundle;
    request->m_Index = index;
    request->m_StartFrame = Time::FrameCount();
    std::shared_ptr<const BundleReader> reader = bundle && index >= 0 ? bundle->InternalReader() : nullptr;
    if (!reader) {
        request->m_WorkDone = true;
        PostCompletion(request);
        return request;
    }
    // The worker holds the reader, so the mapping stays valid even if the bundle is unloaded meanwhile.
    std::thread([request, reader, index]() {
        std::string payload, error;
        bool ok = reader->ReadPayload(static_cast<size_t>(index), payload, error);
        {
            std::lock_guard lock(request->m_Mutex);
            request->m_Payload = std::move(payload);
            request->m_Error = std::move(error);
            request->m_Decoded = ok;
            request->m_WorkDone = true;
        }
        request->m_Cv.notify_all();
    }).detach();
    PostCompletion(request);
    return request;
}

// Polled from the main thread: never in the frame that started the work; under the
// manual clock the next frame waits for the worker, so tests see a fixed frame.
void AssetBundleRequest::PostCompletion(std::shared_ptr<AssetBundleRequest> request) {
    MainThread::Post([request]() {
        if (request->IsDone()) return;
        bool ready;
        {
            std::lock_guard lock(request->m_Mutex);
            ready = request->m_WorkDone;
        }
        Player* player = Player::Current();
        if (Time::FrameCount() == request->m_StartFrame || (!ready && !(player && player->Options().manualClock))) {
            PostCompletion(request);
            return;
        }
        request->WaitForCompletion();
    });
}

void AssetBundleRequest::WaitForCompletion() {
    if (IsDone()) return;
    std::unique_lock lock(m_Mutex);
    m_Cv.wait(lock, [this] { return m_WorkDone; });
    lock.unlock();
    Finish();
}

void AssetBundleRequest::Finish() {
    if (IsDone()) return;
    std::string payload, error;
    bool decoded;
    {
        std::lock_guard lock(m_Mutex);
        payload = std::move(m_Payload);
        error = m_Error;
        decoded = m_Decoded;
    }
    if (decoded) {
        // A bundle unloaded meanwhile gives no asset.
        if (AssetBundle* bundle = m_Bundle.Get()) m_Asset = bundle->InternalBuild(m_Index, payload);
    } else if (!error.empty()) {
        Debug::LogError("AssetBundle request failed: " + error);
    }
    SetProgress(1.0f);
    MarkDone();
}

}  // namespace Engine
