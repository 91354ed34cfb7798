/*
 * Serves a folder over HTTP from a background thread and records what was asked for. Start binds,
 * then runs the library's listening loop on m_Thread; its workers call Handle, which updates the
 * counters, offers the request to the hook and falls back to the site. The counters and the hook
 * are shared with the caller's thread under m_Mutex. Stop ends the loop and joins the thread.
 */
#include "tools/qxserve/ContentServer.h"

#include <sys/socket.h>

namespace QXServe {

ContentServer::ContentServer(std::filesystem::path root) : m_Site(std::move(root)) {
    // The library sends HEAD requests to GET handlers too, so they are counted and hooked as well.
    m_Server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
    m_Server.set_keep_alive_max_count(100000);
    m_Server.set_tcp_nodelay(true);
    // Replaces the library's own socket setup, hence the explicit call to it. It runs during
    // binding, which is how Start has the socket for its second listen.
    m_Server.set_socket_options([this](int sock) {
        httplib::default_socket_options(sock);
        m_ListenSocket = sock;
    });
}

// A std::thread destroyed while joinable terminates the process, so the loop has to end before the
// members go.
ContentServer::~ContentServer() { Stop(); }

bool ContentServer::Start(const std::string& host, int port, int threads, int keepAliveSeconds) {
    m_Server.set_keep_alive_timeout(keepAliveSeconds);
    size_t count = threads > 0 ? static_cast<size_t>(threads) : 8;
    // Each kept-alive connection holds a worker, so the pool must cover every client connection.
    m_Server.new_task_queue = [count] { return new httplib::ThreadPool(count); };
    if (port == 0) {
        m_Port = m_Server.bind_to_any_port(host);
        if (m_Port <= 0) return false;
    } else {
        if (!m_Server.bind_to_port(host, port)) return false;
        m_Port = port;
    }
    // The library listens with a backlog of 5: a client opening 20 connections at once
    // loses SYNs and waits a second for each retransmission. Listening again only
    // raises the backlog.
    if (m_ListenSocket >= 0) ::listen(m_ListenSocket, SOMAXCONN);
    m_Host = host;
    // Waiting for is_running before returning means that a Stop right after Start meets a running
    // loop.
    m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    while (!m_Server.is_running()) std::this_thread::yield();
    return true;
}

void ContentServer::Stop() {
    // Not joinable before Start, after a failed bind or after an earlier Stop, so those calls do
    // nothing.
    if (!m_Thread.joinable()) return;
    m_Server.stop();
    m_Thread.join();
}

void ContentServer::SetHook(Hook hook) {
    std::lock_guard lock(m_Mutex);
    m_Hook = std::move(hook);
}

// Handed to the library without m_Mutex, unlike the hook, so set it before Start.
void ContentServer::SetLogger(Logger logger) { m_Server.set_logger(std::move(logger)); }

int ContentServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Counts.find(path);
    return it == m_Counts.end() ? 0 : it->second;
}

int ContentServer::TotalRequests() const {
    std::lock_guard lock(m_Mutex);
    return m_Total;
}

httplib::Headers ContentServer::LastRequestHeaders(const std::string& path) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_LastHeaders.find(path);
    return it == m_LastHeaders.end() ? httplib::Headers{} : it->second;
}

std::string ContentServer::LastTarget(const std::string& path) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_LastTargets.find(path);
    return it == m_LastTargets.end() ? std::string() : it->second;
}

int ContentServer::ConnectionCount() const {
    std::lock_guard lock(m_Mutex);
    // Three requests over one kept-alive connection share a client port and count as 1.
    return static_cast<int>(m_ClientPorts.size());
}

void ContentServer::ResetCounts() {
    // Clears the records only; the hook stays in place.
    std::lock_guard lock(m_Mutex);
    m_ClientPorts.clear();
    m_Counts.clear();
    m_LastHeaders.clear();
    m_LastTargets.clear();
    m_Total = 0;
}

void ContentServer::Handle(const httplib::Request& request, httplib::Response& response) {
    Hook hook;
    {
        std::lock_guard lock(m_Mutex);
        // Counted before the hook runs, so requests it answers are included. The path has no
        // query: "/a?x=1" and "/a?x=2" both count under "/a", and the last target keeps the
        // second.
        ++m_Counts[request.path];
        m_LastHeaders[request.path] = request.headers;
        m_LastTargets[request.path] = request.target;
        ++m_Total;
        m_ClientPorts.insert(request.remote_port);
        // Copied so that it runs without the lock: a hook may then call RequestCount without
        // deadlock, and SetHook can replace it meanwhile. Several workers may be inside it at
        // once.
        hook = m_Hook;
    }
    if (hook && hook(request, response)) return;
    m_Site.Serve(request, response);
}

}  // namespace QXServe
