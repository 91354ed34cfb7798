#pragma once
// The one network thread: a libcurl multi handle that runs every HTTP(S) transfer of
// the process, so connections to a host are reused and no transfer gets a thread of
// its own. Requests come in from any thread; results go out through the request,
// which posts them to the main thread.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

typedef void CURLM;
typedef void CURL;

namespace Engine {

class HttpTransfer;
class WebRequest;

class NetworkThread {
public:
    static NetworkThread& Instance();
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    void Start(std::shared_ptr<WebRequest> request);
    void Abort(const std::shared_ptr<WebRequest>& request);
    // Transfers in flight or queued (diagnostics and tests).
    size_t ActiveCount() const;

private:
    NetworkThread();
    void Run();
    void AddTransfer(std::unique_ptr<HttpTransfer> transfer);
    // Cleans up the easy handle of an ended transfer (connections live in the multi
    // handle and stay for the next transfer to the same host).

    CURLM* m_Multi = nullptr;
    mutable std::mutex m_Mutex;
    std::vector<std::unique_ptr<HttpTransfer>> m_Incoming;
    std::vector<std::shared_ptr<WebRequest>> m_Aborts;
    bool m_Stop = false;
    size_t m_ActiveCount = 0;
    std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>> m_Active;  // network thread only
    std::thread m_Thread;
};

}  // namespace Engine
