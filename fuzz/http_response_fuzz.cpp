// Whatever a server or something on the path answers to a resumable bundle download:
// status line, headers (Content-Length, Content-Range, ETag, Last-Modified) and body
// come from the input, served over a real socket on 127.0.0.1. The transfer ends with
// a result or an error, never keeps spliced bytes, and never writes a validator that is
// not one header line. Each input follows a well-formed answer to an earlier request of
// the same network thread, so whatever a transfer leaves behind in the transport (an
// easy handle it passes on, a connection) meets the input's answer next.
#include "engine/core/Debug.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/MainThread.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

struct OneShotServer {
    int listener = -1;
    int port = 0;
    OneShotServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 4) != 0) __builtin_trap();
        socklen_t n = sizeof a;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    // Answers every request with `response` until `stop` (a refused range is retried whole).
    void ServeUntil(const std::string& response, const std::atomic<bool>& stop) {
        while (!stop) {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 2) == 1) ServeOne(response);
        }
    }
    void ServeOne(const std::string& response) {
        int c = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return;
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t r = ::recv(c, buf, sizeof buf, 0);
            if (r <= 0) break;
            request.append(buf, static_cast<size_t>(r));
        }
        for (size_t done = 0; done < response.size();) {
            ssize_t w = ::send(c, response.data() + done, response.size() - done, MSG_NOSIGNAL);
            if (w <= 0) break;
            done += static_cast<size_t>(w);
        }
        ::shutdown(c, SHUT_RDWR);
        ::close(c);
    }
};

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetConsoleEnabled(false), Engine::MainThread::SetMainThread(std::this_thread::get_id()), true);
    (void)quiet;
    static OneShotServer server;
    static const std::string target = "/tmp/qx-fuzz-http-" + std::to_string(getpid()) + ".bundle";
    // A partial body with its validator, so the request asks for a range.
    Write(Engine::HttpTransfer::PartPath(target), "01234");
    Write(Engine::HttpTransfer::ValidatorPath(target), "\"v1\"");
    std::error_code ec;
    std::filesystem::remove(target, ec);

    const std::string url = "http://127.0.0.1:" + std::to_string(server.port);
    auto run = [](const std::shared_ptr<Engine::WebRequest>& request) {
        request->SetTimeout(5);
        request->SendWebRequest();
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!request->IsDone() && std::chrono::steady_clock::now() < until) {
            Engine::MainThread::RunPosted();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!request->IsDone()) __builtin_trap();
    };
    // A clean transfer first, with headers that the transport stores.
    static const std::string kClean = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nETag: \"w1\"\r\nX-Filler: a\r\n\r\nhello";
    {
        std::thread answer([] { server.ServeOne(kClean); });
        auto before = Engine::WebRequest::Get(url + "/a.json");
        run(before);
        if (!before->GetError().empty() || before->GetData() != "hello") __builtin_trap();
        answer.join();
    }

    const std::string response(reinterpret_cast<const char*>(data), size);
    std::atomic<bool> stop{false};
    std::thread answer([&] { server.ServeUntil(response, stop); });
    auto request = Engine::WebRequest::Get(url + "/b.bundle");
    request->SetDownloadFile(target, true);
    request->SetMaxBodySize(1 << 16);
    run(request);
    stop = true;
    answer.join();
    if (request->GetError().empty()) {
        // A success is a whole body of at most the limit, in place.
        if (!std::filesystem::exists(target) || std::filesystem::file_size(target) != request->GetDownloadedBytes()) __builtin_trap();
        if (request->GetDownloadedBytes() > (1 << 16)) __builtin_trap();
    }
    const std::string validator = Engine::HttpTransfer::ReadValidator(target);
    for (unsigned char c : validator)
        if (c < 0x20 || c == 0x7f) __builtin_trap();
    return 0;
}
