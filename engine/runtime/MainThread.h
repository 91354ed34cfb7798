#pragma once
// Work finished on other threads reaches the main thread through this queue;
// the frame loop runs the posted completions once per frame.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class MainThread {
public:
    static void Post(std::function<void()> completion);
    // Runs everything posted so far; returns how many ran.
    static size_t RunPosted();
    static bool IsMainThread();
    static void SetMainThread(std::thread::id id);
};

}  // namespace Engine
