#pragma once
// A TCP listener on 127.0.0.1 that resets every connection as soon as it arrives
// (SO_LINGER 0), for requests that must fail with a transport error.
#include <atomic>
#include <string>
#include <thread>

namespace QXTest {

class ResetServer {
public:
    ResetServer();
    ~ResetServer();
    ResetServer(const ResetServer&) = delete;
    ResetServer& operator=(const ResetServer&) = delete;

    int Port() const { return m_Port; }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }
    int Connections() const { return m_Connections.load(); }

private:
    void Loop();
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Connections{0};
    std::thread m_Thread;
};

}  // namespace QXTest
