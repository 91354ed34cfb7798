#include "engine/runtime/MainThread.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>

#include <cxxabi.h>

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
std::thread::id g_Main = std::this_thread::get_id();

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

// The failure, then the stack-trace line: where the completion was posted from.
void LogFailure(const std::string& failure, const PostedFrom& where) {
    std::string_view file = where.file;
    if (size_t slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    Debug::LogException(fmt::format("{}\n  at {} ({}:{})", failure, where.function, file, where.line));
}
}  // namespace

void MainThread::Post(std::function<void()> completion, PostedFrom postedFrom) {
    std::lock_guard lock(g_Mutex);
    g_Posted.push_back({std::move(completion), postedFrom});
}

size_t MainThread::RunPosted() {
    std::vector<Posted> batch;
    {
        std::lock_guard lock(g_Mutex);
        batch.swap(g_Posted);
    }
    for (auto& posted : batch) {
        try {
            posted.completion();
        } catch (const std::exception& e) {
            LogFailure(TypeName(typeid(e)) + ": " + e.what(), posted.postedFrom);
        } catch (...) {
            LogFailure("unknown failure in a posted completion", posted.postedFrom);
        }
    }
    return batch.size();
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_Main; }
void MainThread::SetMainThread(std::thread::id id) { g_Main = id; }

}  // namespace Engine
