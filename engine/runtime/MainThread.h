#pragma once
// Work finished on other threads reaches the main thread through this queue;
// the frame loop runs the posted completions once per frame. Each runs guarded: one
// that throws (game code called back from it) is logged as an exception, with the
// place it was posted from, and the others of the batch still run.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// Where a completion was posted from. Our own, since not every compiler the project
// supports has std::source_location; the builtins take the caller's place.
struct PostedFrom {
    const char* file;
    const char* function;
    unsigned line;
    static PostedFrom Here(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                           unsigned line = __builtin_LINE()) {
        return {file, function, line};
    }
};

class MainThread {
public:
    static void Post(std::function<void()> completion, PostedFrom postedFrom = PostedFrom::Here());
    // Runs everything posted so far; returns how many ran.
    static size_t RunPosted();
    static bool IsMainThread();
    static void SetMainThread(std::thread::id id);
};

}  // namespace Engine
