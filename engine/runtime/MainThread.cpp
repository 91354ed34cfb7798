/*
 * Hands closures from other threads to the thread that calls RunPosted. Post appends under the
 * mutex; RunPosted swaps the whole queue out and runs it with the mutex released, so a completion
 * may post again and that post waits for the next batch. Failures end in LogFailure, which logs
 * the exception type and the posting place.
 */
#include "engine/runtime/MainThread.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

namespace Engine {
namespace {
struct Posted {
    std::function<void()> completion;
    PostedFrom postedFrom;
};
std::mutex g_Mutex;
std::vector<Posted> g_Posted;
std::vector<Posted> g_Running;  // the batch being run; its capacity is kept for the next frame
std::atomic<uint64_t> g_Ticket{0};
std::thread::id g_Main = std::this_thread::get_id();

// __cxa_demangle returns a malloc'd buffer or null, hence the free; when it fails, the raw type
// name is used.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

// The failure, then the stack-trace line: where the completion was posted from.
void LogFailureText(const std::string& failure, const PostedFrom& where) {
    std::string_view file = where.file;
    if (size_t slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    Debug::LogException(fmt::format("{}\n  at {} ({}:{})", failure, where.function, file, where.line));
}
}  // namespace

uint64_t MainThread::Post(std::function<void()> completion, PostedFrom postedFrom) {
    std::lock_guard lock(g_Mutex);
    g_Posted.push_back({std::move(completion), postedFrom});
    // Writers hold the mutex, so a separate load and store lose no count; the atomic serves
    // LastTicket, which reads without the lock.
    uint64_t ticket = g_Ticket.load(std::memory_order_relaxed) + 1;
    g_Ticket.store(ticket, std::memory_order_relaxed);
    return ticket;
}

// Without the lock: a post that races with the caller's own may land on either side of it.
uint64_t MainThread::LastTicket() { return g_Ticket.load(std::memory_order_relaxed); }

void MainThread::LogFailure(std::exception_ptr failure, const PostedFrom& postedFrom) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        LogFailureText(TypeName(typeid(e)) + ": " + e.what(), postedFrom);
    } catch (...) {
        LogFailureText("unknown failure in a posted completion", postedFrom);
    }
}

size_t MainThread::RunPosted() {
    std::vector<Posted> batch;
    batch.swap(g_Running);
    {
        std::lock_guard lock(g_Mutex);
        batch.swap(g_Posted);
        // Taking the queue also changes the ticket, so a caller comparing its own with LastTicket
        // learns that its closure is no longer waiting.
        g_Ticket.store(g_Ticket.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    for (auto& posted : batch) RunGuarded(posted.completion, posted.postedFrom);
    size_t ran = batch.size();
    batch.clear();
    // batch is empty here but keeps its allocation; the larger of the two buffers is kept.
    if (g_Running.capacity() < batch.capacity()) g_Running.swap(batch);
    return ran;
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_Main; }
void MainThread::SetMainThread(std::thread::id id) { g_Main = id; }

}  // namespace Engine
