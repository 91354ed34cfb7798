/*
 * Wraps a content server with a hook that looks up a fault for the requested path before the file
 * is served. The test thread sets faults while server threads read them, so m_Mutex guards the
 * map. Stalled bodies outlive the lookup and watch the m_Release counter instead, which
 * ClearFaults and the destructor raise to let them end.
 */
#include "support/TestHttpServer.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace QXTest {

TestHttpServer::TestHttpServer(std::filesystem::path root) : m_Server(std::move(root)) {
    m_Server.SetHook([this](const httplib::Request& req, httplib::Response& res) { return Apply(req, res); });
    if (!m_Server.Start("127.0.0.1", 0, 48, 1)) throw std::runtime_error("cannot start the test HTTP server on 127.0.0.1");
}

TestHttpServer::~TestHttpServer() {
    // Raised before Stop so that stalled bodies end and don't keep their connections busy while
    // the server shuts down.
    ++*m_Release;
    m_Server.Stop();
}

std::string TestHttpServer::Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(Port()) + path; }

// Header names compare without regard to case, as HTTP requires; a header that was not sent gives
// an empty string.
std::string TestHttpServer::LastRequestHeader(const std::string& path, const std::string& name) const {
    auto headers = m_Server.LastRequestHeaders(path);
    for (auto& [k, v] : headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return {};
}

void TestHttpServer::FailPath(const std::string& path, int status) {
    std::lock_guard lock(m_Mutex);
    // The entry is created or updated in place, so a path can carry several faults, such as a
    // delay together with a status.
    m_Faults[path].status = status;
}

void TestHttpServer::CutAfter(const std::string& path, size_t bytes) {
    std::lock_guard lock(m_Mutex);
    m_Faults[path].cutAfter = static_cast<long>(bytes);
}

void TestHttpServer::ReplaceBody(const std::string& path, std::string body) {
    std::lock_guard lock(m_Mutex);
    m_Faults[path].replace = true;
    m_Faults[path].body = std::move(body);
}

void TestHttpServer::Delay(const std::string& path, int milliseconds) {
    std::lock_guard lock(m_Mutex);
    m_Faults[path].delayMs = milliseconds;
}

void TestHttpServer::StallAfter(const std::string& path, size_t bytes) {
    std::lock_guard lock(m_Mutex);
    m_Faults[path].stallAfter = static_cast<long>(bytes);
}

void TestHttpServer::ClearFaults() {
    std::lock_guard lock(m_Mutex);
    m_Faults.clear();
    ++*m_Release;
}

// Checks the faults in a fixed order: the delay comes first and combines with the others, then
// status, replaced body, stall and cut, of which the first that applies answers. False leaves the
// request to the server, which is also how a path with only a delay gets its normal file.
bool TestHttpServer::Apply(const httplib::Request& request, httplib::Response& response) {
    Fault fault;
    {
        std::lock_guard lock(m_Mutex);
        auto it = m_Faults.find(request.path);
        if (it == m_Faults.end()) return false;
        // Copied under the lock so that the delay below doesn't block other requests or the test's
        // own calls.
        fault = it->second;
    }
    if (fault.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
    if (fault.status) {
        // With the parsed ranges gone, httplib has none to apply to this body, so a resuming
        // client gets it whole.
        const_cast<httplib::Request&>(request).ranges.clear();
        response.status = fault.status;
        response.set_content("injected failure", "text/plain");
        return true;
    }
    if (fault.replace) {
        const_cast<httplib::Request&>(request).ranges.clear();
        response.status = 200;
        response.set_content(fault.body, "application/octet-stream");
        return true;
    }
    if (fault.stallAfter >= 0 && !request.has_header("Range")) {
        m_Server.Site().Serve(request, response);
        // Without a provider there is no streamed body to hold back, and the response goes out as
        // Serve left it.
        if (!response.content_provider_) return true;
        size_t limit = static_cast<size_t>(fault.stallAfter);
        auto inner = response.content_provider_;
        // The closure shares ownership of the counter and keeps the value seen now; a later raise
        // makes the two differ.
        auto release = m_Release;
        const int generation = release->load();
        response.content_provider_ = [inner, limit, release, generation](size_t offset, size_t len, httplib::DataSink& sink) {
            // With a limit of 1000, a call for 400 bytes at offset 900 passes on 100. From the
            // limit on, returning true without writing makes httplib call again, so the body hangs
            // in 20 ms steps until the counter moves.
            if (offset < limit) return inner(offset, std::min(len, limit - offset), sink);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return release->load() == generation;
        };
        return true;
    }
    if (fault.cutAfter >= 0) {
        // Serve normally, then stop the body early: the client sees a dropped connection.
        m_Server.Site().Serve(request, response);
        if (!response.content_provider_) return true;
        size_t limit = static_cast<size_t>(fault.cutAfter);
        auto inner = response.content_provider_;
        response.content_provider_ = [inner, limit](size_t offset, size_t len, httplib::DataSink& sink) {
            // False tells httplib to give up on the body, which closes the connection short of the
            // announced length.
            if (offset >= limit) return false;
            return inner(offset, std::min(len, limit - offset), sink);
        };
        return true;
    }
    return false;
}

}  // namespace QXTest
