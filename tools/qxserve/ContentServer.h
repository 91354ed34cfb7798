#pragma once
// A static content server for one folder (cpp-httplib): binds a host (127.0.0.1 unless
// told otherwise), answers from a StaticSite, counts requests per path and can hand
// any request to a hook first (tests inject faults that way).
#include "tools/qxserve/StaticSite.h"

#include <httplib.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace QXServe {

class ContentServer {
public:
    // Returns true when it answered the request itself.
    using Hook = std::function<bool(const httplib::Request&, httplib::Response&)>;
    using Logger = std::function<void(const httplib::Request&, const httplib::Response&)>;

    explicit ContentServer(std::filesystem::path root);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds and serves on a background thread; port 0 picks a free one. False when binding failed.
    // An idle kept-alive connection holds its worker (and Stop) for up to keepAliveSeconds.
    bool Start(const std::string& host = "127.0.0.1", int port = 0, int threads = 64, int keepAliveSeconds = 5);
    void Stop();
    int Port() const { return m_Port; }
    const std::string& Host() const { return m_Host; }

    void SetHook(Hook hook);
    void SetLogger(Logger logger);
    int RequestCount(const std::string& path) const;
    int TotalRequests() const;
    // Distinct client connections seen (by client port) since the last reset.
    int ConnectionCount() const;
    // Request headers of the last request for a path (names as sent).
    httplib::Headers LastRequestHeaders(const std::string& path) const;
    // Path and query of the last request for a path.
    std::string LastTarget(const std::string& path) const;
    void ResetCounts();
    StaticSite& Site() { return m_Site; }

private:
    void Handle(const httplib::Request& request, httplib::Response& response);

    StaticSite m_Site;
    httplib::Server m_Server;
    std::thread m_Thread;
    std::string m_Host;
    int m_Port = 0;
    int m_ListenSocket = -1;
    mutable std::mutex m_Mutex;
    Hook m_Hook;
    std::map<std::string, int> m_Counts;
    std::map<std::string, httplib::Headers> m_LastHeaders;
    std::map<std::string, std::string> m_LastTargets;
    int m_Total = 0;
    std::set<int> m_ClientPorts;
};

}  // namespace QXServe
