/*
 * Runs a private nginx process for tests that need real HTTP transfers. The constructor picks a
 * free loopback port and hands it to StartOn, which writes a configuration into the temporary
 * folder, spawns nginx and waits until it accepts connections. The process ID is stored only after
 * that, so it also serves as the running flag. Stop ends the process and collects it, and the log
 * readers open the files nginx wrote.
 */
#include "support/NginxServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace QXTest {

namespace fs = std::filesystem;

namespace {

// Binding to port 0 lets the kernel choose; getsockname then reads the choice back. The socket is
// closed before returning, so the number is only a candidate. A failure yields 0, which StartOn
// refuses.
int FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int port = 0;
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        socklen_t len = sizeof addr;
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    if (s >= 0) close(s);
    return port;
}

bool Accepts(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = s >= 0 && connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (s >= 0) close(s);
    return ok;
}

// A file that cannot be opened reads as an empty string, so the logs can be asked for even if
// nginx never started.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::string NginxServer::Executable() {
    for (const char* p : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
        if (access(p, X_OK) == 0) return p;
    return {};
}

NginxServer::NginxServer(fs::path root, uint64_t fastBytes, uint64_t slowRate)
    : m_Root(fs::absolute(root)), m_FastBytes(fastBytes), m_SlowRate(slowRate) {
    if (Executable().empty()) return;
    // The free port may be taken between the probe and nginx's bind: try a few.
    for (int attempt = 0; attempt < 5 && !Running(); ++attempt) StartOn(FreePort());
}

NginxServer::~NginxServer() { Stop(); }

bool NginxServer::StartOn(int port) {
    if (port <= 0) return false;
    const fs::path dir = m_Dir.Path();
    for (const char* sub : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi", "logs"}) fs::create_directories(dir / sub);
    std::ostringstream conf;
    // With no daemon and no master process, nginx stays the very process that was spawned, so its
    // ID can be used for signals and waitpid.
    conf << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
         << "pid " << (dir / "nginx.pid").string() << ";\n"
         << "error_log " << (dir / "logs/error.log").string() << " warn;\n"
         << "events { worker_connections 256; }\n"
         << "http {\n"
         << "  default_type application/octet-stream;\n"
         << "  log_format plain '$status $body_bytes_sent \"$request\" range=\"$http_range\"';\n"
         << "  access_log " << (dir / "logs/access.log").string() << " plain;\n"
         << "  client_body_temp_path " << (dir / "client_body").string() << ";\n"
         << "  proxy_temp_path " << (dir / "proxy").string() << ";\n"
         << "  fastcgi_temp_path " << (dir / "fastcgi").string() << ";\n"
         << "  uwsgi_temp_path " << (dir / "uwsgi").string() << ";\n"
         << "  scgi_temp_path " << (dir / "scgi").string() << ";\n"
         << "  sendfile off;\n  keepalive_timeout 5;\n"
         << "  server {\n"
         << "    listen 127.0.0.1:" << port << ";\n"
         << "    root " << m_Root.string() << ";\n";
    // With fastBytes 1000 and slowRate 100, a body of 1500 bytes sends 1000 at full speed and the
    // other 500 over about five seconds.
    if (m_SlowRate > 0) conf << "    limit_rate_after " << m_FastBytes << ";\n    limit_rate " << m_SlowRate << ";\n";
    conf << "    location / { }\n  }\n}\n";
    const fs::path confPath = dir / "nginx.conf";
    // The temporary stream is closed at the end of this statement, so the whole configuration is
    // on disk before nginx starts.
    std::ofstream(confPath) << conf.str();

    const std::string exe = Executable();
    const std::string prefix = dir.string() + "/";
    const std::string errorLog = (dir / "logs/error.log").string();
    std::vector<std::string> args = {exe, "-p", prefix, "-c", confPath.string(), "-e", errorLog};
    std::vector<char*> argv;
    // The pointers refer into the strings of `args`, which must stay unchanged until the spawn.
    // The list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Waits up to about two seconds, 200 rounds of 10 ms. Exit is checked before the probe,
    // because a probe alone would also succeed against another process on that port.
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return false;  // it gave up (port taken, bad config)
        if (Accepts(port)) {
            m_Pid = pid;
            m_Port = port;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Started but not answering in time: it is killed and collected, and m_Pid stays -1.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

void NginxServer::Stop() {
    if (m_Pid <= 0) return;
    kill(m_Pid, SIGTERM);
    int status = 0;
    // Allows about three seconds for a normal exit before SIGKILL. Setting m_Pid to -1 turns a
    // repeated Stop into a no-op.
    for (int i = 0; i < 300; ++i) {
        if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
            m_Pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(m_Pid, SIGKILL);
    waitpid(m_Pid, &status, 0);
    m_Pid = -1;
}

std::string NginxServer::AccessLog() const { return ReadAll(m_Dir.Path() / "logs/access.log"); }
std::string NginxServer::ErrorLog() const { return ReadAll(m_Dir.Path() / "logs/error.log"); }

// Matches anywhere in the line, so "200" also counts a reply of 200 bytes. nginx logs a request
// when it ends, so a transfer still under way is not included.
int NginxServer::CountRequests(const std::string& text) const {
    std::istringstream in(AccessLog());
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace QXTest
