#include "engine/bundle/AssetBundleCreateRequest.h"

#include "engine/core/Debug.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"

#include <thread>

namespace Engine {

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Start(std::string path, std::string memory, bool fromMemory, uint32_t crc,
                                                                          uint64_t offset) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    request->m_Path = fromMemory ? std::string() : path;
    request->m_StartFrame = Time::FrameCount();
    std::thread([request, path = std::move(path), memory = std::move(memory), fromMemory, crc, offset]() mutable {
        std::string error;
        std::shared_ptr<const BundleBytes> bytes = fromMemory ? BundleBytes::FromMemory(std::move(memory)) : BundleBytes::MapFile(path, error);
        std::shared_ptr<const BundleReader> reader;
        if (bytes) reader = AssetBundle::InternalOpen(std::move(bytes), offset, crc, error);
        {
            std::lock_guard lock(request->m_Mutex);
            request->m_Reader = std::move(reader);
            request->m_Error = std::move(error);
            request->m_WorkDone = true;
        }
        request->m_Cv.notify_all();
    }).detach();
    PostCompletion(request);
    return request;
}

// Polled from the main thread: never in the frame that started the work; under the
// manual clock the next frame waits for the worker, so tests see a fixed frame.
void AssetBundleCreateRequest::PostCompletion(std::shared_ptr<AssetBundleCreateRequest> request) {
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

void AssetBundleCreateRequest::WaitForCompletion() {
    if (IsDone()) return;
    std::unique_lock lock(m_Mutex);
    m_Cv.wait(lock, [this] { return m_WorkDone; });
    lock.unlock();
    Finish();
}

void AssetBundleCreateRequest::Finish() {
    if (IsDone()) return;
    std::shared_ptr<const BundleReader> reader;
    std::string error;
    {
        std::lock_guard lock(m_Mutex);
        reader = std::move(m_Reader);
        error = m_Error;
    }
    if (reader) m_Bundle = AssetBundle::InternalCreate(std::move(reader), m_Path);
    else Debug::LogError("The AssetBundle '" + (m_Path.empty() ? std::string("<memory>") : m_Path) + "' can not be loaded: " + error + ".");
    SetProgress(1.0f);
    MarkDone();
}

}  // namespace Engine
