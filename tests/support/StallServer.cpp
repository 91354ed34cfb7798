/*
 * Accepts loopback connections and then leaves each client waiting in the way m_Mode selects. Loop
 * runs on one thread and gives every accepted socket its own Serve thread, so stalled clients
 * don't hold up new ones. All of these threads watch m_Stop, which the destructor raises before
 * joining them.
 */
#include "support/StallServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace QXTest {

StallServer::StallServer(Mode mode, std::string body, size_t sentBytes) : m_Mode(mode), m_Body(std::move(body)), m_Sent(sentBytes) {
    m_Listen = socket(AF_INET, SOCK_STREAM, 0);
    if (m_Listen < 0) throw std::runtime_error("StallServer: socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_Listen, 64) != 0) {
        close(m_Listen);
        throw std::runtime_error("StallServer: bind/listen failed");
    }
    socklen_t len = sizeof addr;
    getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_Port = ntohs(addr.sin_port);
    m_Thread = std::thread([this] { Loop(); });
}

StallServer::~StallServer() {
    m_Stop = true;
    m_Thread.join();
    // Loop appends to m_Clients, so the list is final only after m_Thread has been joined.
    for (auto& t : m_Clients) t.join();
    close(m_Listen);
}

void StallServer::Loop() {
    while (!m_Stop) {
        pollfd p{m_Listen, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        int c = accept(m_Listen, nullptr, nullptr);
        if (c < 0) continue;
        ++m_Connections;
        m_Clients.emplace_back([this, c] { Serve(c); });
    }
}

void StallServer::Serve(int client) {
    // Sleeping in 10 ms slices lets a raised m_Stop end a long wait early.
    auto wait = [this](int ms) {
        for (int i = 0; i < ms / 10 && !m_Stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    // MSG_NOSIGNAL turns a write to a client that has hung up into a failed send instead of a
    // SIGPIPE that would end the test process.
    auto send = [client](const char* data, size_t n) { return ::send(client, data, n, MSG_NOSIGNAL) == static_cast<ssize_t>(n); };
    pollfd r{client, POLLIN, 0};
    poll(&r, 1, 2000);
    char request[4096];
    (void)recv(client, request, sizeof request, 0);
    // Content-Length names the whole body: with 1000 bytes announced and 300 sent, the client goes
    // on waiting for 700.
    const std::string headers = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_Body.size()) +
                                "\r\nETag: \"stall-1\"\r\nAccept-Ranges: bytes\r\nContent-Type: application/octet-stream\r\n\r\n";
    if (m_Mode == Mode::HeaderDrip) {
        for (size_t i = 0; i < headers.size() && !m_Stop; ++i) {
            if (!send(&headers[i], 1)) break;
            // One byte each 200 ms is about five header bytes a second.
            wait(200);
        }
    } else if (m_Mode == Mode::BodyStops && send(headers.data(), headers.size())) {
        if (send(m_Body.data(), m_Sent)) m_BodyBytes += m_Sent;
    }
    while (!m_Stop) wait(50);
    close(client);
}

}  // namespace QXTest
