/*
 * Listens on a free loopback port and answers each accepted connection with a TCP reset instead of
 * a reply. The constructor binds, learns the port and starts one thread that takes connections one
 * after another. The destructor raises m_Stop, joins that thread and only then closes the listener
 * it polls.
 */
#include "support/ResetServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace QXTest {

ResetServer::ResetServer() {
    m_Listen = socket(AF_INET, SOCK_STREAM, 0);
    if (m_Listen < 0) throw std::runtime_error("ResetServer: socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_Listen, 64) != 0) {
        close(m_Listen);
        throw std::runtime_error("ResetServer: bind/listen failed");
    }
    socklen_t len = sizeof addr;
    getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_Port = ntohs(addr.sin_port);
    m_Thread = std::thread([this] { Loop(); });
}

ResetServer::~ResetServer() {
    m_Stop = true;
    m_Thread.join();
    close(m_Listen);
}

void ResetServer::Loop() {
    while (!m_Stop) {
        // The 50 ms timeout bounds how long a raised m_Stop goes unseen while no client connects.
        pollfd p{m_Listen, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        int c = accept(m_Listen, nullptr, nullptr);
        if (c < 0) continue;
        ++m_Connections;
        // Wait for the request so the client is past connecting, then reset.
        pollfd r{c, POLLIN, 0};
        poll(&r, 1, 1000);
        // Lingering for zero seconds makes close send RST rather than the usual FIN.
        linger l{1, 0};
        setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        close(c);
    }
}

}  // namespace QXTest
