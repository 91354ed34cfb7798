#pragma once
// A real HTTP server on 127.0.0.1 (ephemeral port) serving a folder, with request
// counters and fault injection for the transfer and patcher tests.
#include "tools/qxserve/ContentServer.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace QXTest {

class TestHttpServer {
public:
    explicit TestHttpServer(std::filesystem::path root);
    ~TestHttpServer();

    int Port() const { return m_Server.Port(); }
    // "http://127.0.0.1:<port>" + path (path starts with "/" or is empty).
    std::string Url(const std::string& path = "") const;
    int RequestCount(const std::string& path) const { return m_Server.RequestCount(path); }
    int TotalRequests() const { return m_Server.TotalRequests(); }
    int ConnectionCount() const { return m_Server.ConnectionCount(); }
    std::string LastTarget(const std::string& path) const { return m_Server.LastTarget(path); }
    std::string LastRequestHeader(const std::string& path, const std::string& name) const;
    void ResetCounts() { m_Server.ResetCounts(); }

    // Faults, by URL path (without the query).
    void FailPath(const std::string& path, int status);
    // Sends the headers of the whole file and only its first `bytes` bytes, then drops the connection.
    void CutAfter(const std::string& path, size_t bytes);
    // Sends the headers of the whole file and its first `bytes` bytes, then nothing more
    // until the faults are cleared or the server stops (the connection is then dropped).
    // Only requests without a Range header stall, so a resumed transfer gets through.
    void StallAfter(const std::string& path, size_t bytes);
    // Serves `body` instead of the file (status 200).
    void ReplaceBody(const std::string& path, std::string body);
    // Answers after this many milliseconds.
    void Delay(const std::string& path, int milliseconds);
    void ClearFaults();
    // Every body goes out at no more than this many bytes a second (0: no limit).
    void SetBytesPerSecond(uint64_t rate) { m_Server.Site().SetBytesPerSecond(rate); }
    // Any other fault: the hook answers the request when it returns true.
    void SetHook(QXServe::ContentServer::Hook hook) { m_Server.SetHook(std::move(hook)); }

private:
    struct Fault {
        int status = 0;
        long cutAfter = -1;
        long stallAfter = -1;
        bool replace = false;
        std::string body;
        int delayMs = 0;
    };
    bool Apply(const httplib::Request& request, httplib::Response& response);

    QXServe::ContentServer m_Server;
    mutable std::mutex m_Mutex;
    std::map<std::string, Fault> m_Faults;
    // Raised by ClearFaults and the destructor: stalled bodies end.
    std::shared_ptr<std::atomic<int>> m_Release = std::make_shared<std::atomic<int>>(0);
};

}  // namespace QXTest
