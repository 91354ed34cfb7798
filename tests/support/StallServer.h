#pragma once
// A TCP listener on 127.0.0.1 that misbehaves the way slow or broken servers do: it
// accepts and never answers, sends its headers a byte at a time, or sends the headers
// and part of the body and then nothing. Connections stay open until the server goes.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace QXTest {

class StallServer {
public:
    enum class Mode { Silent, HeaderDrip, BodyStops };
    // BodyStops: announces `bodySize` bytes of `body` and sends the first `sentBytes`.
    explicit StallServer(Mode mode, std::string body = {}, size_t sentBytes = 0);
    ~StallServer();
    StallServer(const StallServer&) = delete;
    StallServer& operator=(const StallServer&) = delete;

    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }
    int Connections() const { return m_Connections.load(); }
    // Body bytes sent so far, over all connections.
    size_t BodyBytesSent() const { return m_BodyBytes.load(); }

private:
    void Loop();
    void Serve(int client);

    Mode m_Mode;
    std::string m_Body;
    size_t m_Sent;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Connections{0};
    std::atomic<size_t> m_BodyBytes{0};
    std::thread m_Thread;
    std::vector<std::thread> m_Clients;
};

}  // namespace QXTest
