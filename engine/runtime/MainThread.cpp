#include "engine/runtime/MainThread.h"

#include <atomic>

namespace Engine {
namespace {
std::mutex g_Mutex;
std::vector<std::function<void()>> g_Posted;
std::thread::id g_Main = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> completion) {
    std::lock_guard lock(g_Mutex);
    g_Posted.push_back(std::move(completion));
}

size_t MainThread::RunPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_Mutex);
        batch.swap(g_Posted);
    }
    for (auto& f : batch) f();
    return batch.size();
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_Main; }
void MainThread::SetMainThread(std::thread::id id) { g_Main = id; }

}  // namespace Engine
