// The nginx site configuration the publishing guide gives (docs/nginx-site.conf), run by
// a real nginx on 127.0.0.1 over a real build's server tree: hashed bundles cached for
// good, lists and manifests revalidated, ranges that resume a download.
#include "support/PlayerFixture.h"
#include "tools/qxbundle/ContentBuilder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Reads in binary so that bodies served by nginx can be compared byte for byte with the files on
// disk.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The port in the address stays zero, which makes the kernel choose a free one at bind;
// getsockname then reads back the choice. The socket is closed before returning so that nginx can
// bind the same port.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Replaces the first occurrence only. A missing text is a test failure, so a reworded site file
// can not slip through with its original port or root still in place. ASSERT_NE returns from the
// function it stands in, which is why this one returns void.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Each test gets its own build, site tree and nginx process: SetUp returns only once the server
// answers, and TearDown stops it.
class NginxSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists("/usr/sbin/nginx")) << "nginx is missing: run scripts/setup.sh";
        QXTools::BuildOptions o;
        o.contentDir = std::string(QX_SOURCE_DIR) + "/samples/content/v1";
        o.outDir = (dir.Path() / "out").string();
        o.contentLine = "release";
        // Hashed names are what the long cache lifetime rests on: changed content gets a new
        // address, so a cached copy never has to be asked about again.
        o.hashNames = true;
        std::ostringstream report;
        QXTools::ContentBuilder::Build(o, report);
        site = dir.Path() / "site";
        fs::create_directories(site);
        // Only the server side of the build is copied, so nginx serves what would be uploaded and
        // nothing of the package or the intermediate folders.
        fs::copy(dir.Path() / "out/server", site, fs::copy_options::recursive);
        dir.Write("site/Ravenhold/pl/patch.plist", Read(fs::path(QX_SOURCE_DIR) / "samples/server/patch.plist"));

        // The guide's site, put on a loopback port and this tree, inside a minimal main file.
        std::string server = Read(fs::path(QX_SOURCE_DIR) / "docs/nginx-site.conf");
        // The guide shows this very file.
        ASSERT_NE(Read(fs::path(QX_SOURCE_DIR) / "docs/publishing.md").find("```nginx\n" + server + "```"), std::string::npos)
            << "docs/publishing.md does not show docs/nginx-site.conf as it is";
        port = FreePort();
        // The site file is used as written apart from its listeners and root. The IPv6 listener is
        // removed altogether, which leaves nginx reachable on the loopback address alone.
        Replace(server, "listen 80;", "listen 127.0.0.1:" + std::to_string(port) + ";");
        Replace(server, "listen [::]:80;", "");
        Replace(server, "root /srv/qxgame;", "root " + site.string() + ";");
        const std::string d = dir.Str();
        // With the daemon and the master process off, nginx stays the very process forked below,
        // so waiting on pid and signalling it reach the server itself. The pid file, error log and
        // temporary folders all lie in the test's folder, so no system folder has to be writable.
        dir.Write("nginx/nginx.conf", "daemon off;\nmaster_process off;\npid " + d + "/nginx/nginx.pid;\nerror_log " + d +
                                          "/nginx/error.log;\nevents { worker_connections 64; }\nhttp {\n  access_log off;\n"
                                          "  client_body_temp_path " + d + "/nginx/body;\n  proxy_temp_path " + d + "/nginx/proxy;\n"
                                          "  fastcgi_temp_path " + d + "/nginx/fastcgi;\n  uwsgi_temp_path " + d + "/nginx/uwsgi;\n"
                                          "  scgi_temp_path " + d + "/nginx/scgi;\n" + server + "\n}\n");
        pid = ::fork();
        if (pid == 0) {
            ::execl("/usr/sbin/nginx", "nginx", "-p", (d + "/nginx").c_str(), "-c", (d + "/nginx/nginx.conf").c_str(), nullptr);
            // Reached only if execl fails. _exit ends the child without running the exit handlers
            // and stream flushes it inherited from the test program.
            _exit(127);
        }
        // Up to 200 tries with a pause of 25 ms, so about five seconds of waiting besides the
        // requests themselves.
        for (int i = 0; i < 200; ++i) {
            // A result is true for any HTTP response, even a 404 for the root path; only a failed
            // connection or exchange makes it false.
            if (httplib::Client("127.0.0.1", port).Get("/")) return;
            // WNOHANG polls without blocking. When the child has already ended, this call reaps
            // it, and pid is reset so that TearDown does not signal or wait for a process that is
            // gone.
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                FAIL() << "nginx refused the configuration (its message is above)";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        FAIL() << "nginx did not start: " << Read(dir.Path() / "nginx/error.log");
    }
    void TearDown() override {
        // GoogleTest runs TearDown also after a fatal failure in SetUp, so pid may still be -1.
        // The check is essential, since kill with -1 addresses every process the user may signal.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // Opens a new client for each request, so no connection state carries over between checks.
    httplib::Result Get(const std::string& path, httplib::Headers headers = {}) {
        return httplib::Client("127.0.0.1", port).Get(path, headers);
    }

    QXTest::TempDir dir;
    fs::path site;
    int port = 0;
    pid_t pid = -1;
};

TEST_F(NginxSiteTest, HashedBundlesAreCachedForGoodAndEverythingElseRevalidated) {
    const fs::path android = site / "Ravenhold/release/Android";
    std::string hashed;
    // The hash in the file name depends on the content, so the bundle is found by its prefix and
    // its address is taken relative to the site root.
    for (auto& e : fs::recursive_directory_iterator(android / "AssetBundles"))
        if (e.path().filename().string().rfind("script_lua_", 0) == 0) hashed = fs::relative(e.path(), site).generic_string();
    ASSERT_FALSE(hashed.empty());
    struct Case {
        std::string path;
        const char* cacheControl;
    };
    const std::vector<Case> cases = {
        {"/" + hashed, "public, max-age=31536000, immutable"},
        {"/Ravenhold/release/Android/MasterManifest", "no-cache"},
        {"/Ravenhold/release/Android/AssetBundles/AssetBundles", "no-cache"},
        {"/Ravenhold/pl/patch.plist", "no-cache"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Get(c.path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->get_header_value("Cache-Control"), c.cacheControl);
        // The leading slash is cut because joining an absolute path with the / operator would
        // discard the site folder.
        EXPECT_EQ(r->body, Read(site / c.path.substr(1)));
    }
    auto missing = Get("/Ravenhold/release/Android/AssetBundles/none_00000000000000000000000000000000.bundle");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(NginxSiteTest, AnInterruptedDownloadResumesWithARange) {
    const std::string path = "/Ravenhold/release/Android/AssetBundles/AssetBundles";
    const std::string whole = Read(site / path.substr(1));
    // Makes sure that the part from byte 10 onwards is neither empty nor the whole file.
    ASSERT_GT(whole.size(), 20u);
    auto first = Get(path);
    ASSERT_TRUE(first);
    const std::string etag = first->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());
    EXPECT_NE(etag.rfind("W/", 0), 0u) << "a weak tag can not validate a range";
    EXPECT_EQ(first->get_header_value("Accept-Ranges"), "bytes");
    // If-Range asks for the part only while the tag still matches. For a file of 100 bytes the
    // answer would be 206 with "bytes 10-99/100", the last position being inclusive.
    auto rest = Get(path, {{"Range", "bytes=10-"}, {"If-Range", etag}});
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->status, 206);
    EXPECT_EQ(rest->get_header_value("Content-Range"), "bytes 10-" + std::to_string(whole.size() - 1) + "/" + std::to_string(whole.size()));
    EXPECT_EQ(rest->body, whole.substr(10));
    // A file that changed since: the whole new file, not a spliced one.
    auto stale = Get(path, {{"Range", "bytes=10-"}, {"If-Range", "\"0-0\""}});
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->status, 200);
    EXPECT_EQ(stale->body, whole);
}

}  // namespace
