#pragma once
// Work finished on other threads reaches the main thread through this queue;
// the frame loop runs the posted completions once per frame. Each runs guarded: one
// that throws (game code called back from it) is logged as an exception, with the
// place it was posted from, and the others of the batch still run.
#include <functional>
#include <mutex>
#include <source_location>
#include <thread>
#include <vector>

namespace Engine {

class MainThread {
public:
    static void Post(std::function<void()> completion, std::source_location postedFrom = std::source_location::current());
    // Runs everything posted so far; returns how many ran.
    static size_t RunPosted();
    static bool IsMainThread();
    static void SetMainThread(std::thread::id id);
};

}  // namespace Engine
