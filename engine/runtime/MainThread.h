#pragma once
// Work finished on other threads reaches the main thread through this queue;
// the frame loop runs the posted completions once per frame. Each runs guarded: one
// that throws (game code called back from it) is logged as an exception, with the
// place it was posted from, and the others of the batch still run.
#include <cstdint>
#include <exception>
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
    // Returns the post's ticket: equal to LastTicket() for as long as nothing else was
    // posted after it and the frame loop has not taken it yet.
    static uint64_t Post(std::function<void()> completion, PostedFrom postedFrom = PostedFrom::Here());
    // The ticket of the last post, or of the last time the frame loop took the queue.
    // Lets a caller that posts many completions in a row post one closure for them all.
    static uint64_t LastTicket();
    // Runs everything posted so far; returns how many ran.
    static size_t RunPosted();
    // Runs `f` the way a posted completion runs: a failure is logged, not thrown.
    template <class F>
    static void RunGuarded(F&& f, const PostedFrom& postedFrom) {
        try {
            f();
        } catch (...) {
            LogFailure(std::current_exception(), postedFrom);
        }
    }
    static void LogFailure(std::exception_ptr failure, const PostedFrom& postedFrom);
    static bool IsMainThread();
    static void SetMainThread(std::thread::id id);
};

}  // namespace Engine
