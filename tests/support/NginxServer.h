#pragma once
// nginx serving a content folder on 127.0.0.1, a CDN stand-in: its own configuration,
// pid, temporary and log files in a temporary folder, running as the current user in
// the foreground, stopped (and waited for) by the destructor. Bodies larger than
// `fastBytes` go out at `slowRate` bytes a second after their first `fastBytes` bytes
// (0: no limit), so a test can stall a transfer on a real CDN.
#include "support/PlayerFixture.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace QXTest {

class NginxServer {
public:
    // The nginx executable, or empty when it is not installed.
    static std::string Executable();

    explicit NginxServer(std::filesystem::path root, uint64_t fastBytes = 0, uint64_t slowRate = 0);
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    bool Running() const { return m_Pid > 0; }
    int Port() const { return m_Port; }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }
    // Requests in the access log whose line contains `text` (a path, a status, a range).
    int CountRequests(const std::string& text) const;
    // The access log, one line per request: status, bytes sent, request line, Range header.
    std::string AccessLog() const;
    std::string ErrorLog() const;

private:
    bool StartOn(int port);
    void Stop();

    std::filesystem::path m_Root;
    uint64_t m_FastBytes;
    uint64_t m_SlowRate;
    TempDir m_Dir;
    pid_t m_Pid = -1;
    int m_Port = 0;
};

}  // namespace QXTest
