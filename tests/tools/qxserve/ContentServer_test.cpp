/*
 * These tests drive a real content server over HTTP and compare its status codes, bodies and
 * headers with files written into a temporary folder. Each test gets a new folder and a new
 * server, so request counts start from nothing and hooks or rate limits set by one test do not
 * reach the next. A test writes its files, sends requests through the fixture's Get and reads the
 * results back, together with the server's own request counter. Files may be added after the
 * server has started, and two tests rely on that.
 */
#include "support/PlayerFixture.h"
#include "tools/qxserve/ContentServer.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>

namespace {

class ContentServerTest : public ::testing::Test {
protected:
    // The second file lands beside the served folder, not in it, so the path escape test has a
    // real file that a wrong answer would expose. Port 0 lets the system choose a free port, which
    // Get then reads from the server.
    void SetUp() override {
        site.Write("a/file.bin", "0123456789");
        site.Write("../outside.txt", "secret");
        ASSERT_TRUE(server.Start("127.0.0.1", 0, 8, 1));
    }
    // A false Result means that no answer arrived at all, so callers assert on it before they read
    // the status.
    httplib::Result Get(const std::string& path, httplib::Headers headers = {}) {
        httplib::Client client("127.0.0.1", server.Port());
        return client.Get(path.c_str(), headers);
    }
    QXTest::TempDir site;
    // Declared after the folder because it is built from the folder's path; members are destroyed
    // in reverse, so the server goes before its files.
    QXServe::ContentServer server{site.Path()};
};

TEST_F(ContentServerTest, AnswersRangesAndValidators) {
    std::string etag = QXServe::StaticSite::ETagOf(site.Path() / "a/file.bin");
    std::string lastModified = QXServe::StaticSite::LastModifiedOf(site.Path() / "a/file.bin");
    struct Case {
        std::string range, ifRange;
        int status;
        std::string body, contentRange;
    } cases[] = {
        {"", "", 200, "0123456789", ""},
        {"bytes=3-", "", 206, "3456789", "bytes 3-9/10"},
        {"bytes=2-4", "", 206, "234", "bytes 2-4/10"},
        {"bytes=-3", "", 206, "789", "bytes 7-9/10"},
        {"bytes=5-100", "", 206, "56789", "bytes 5-9/10"},
        {"bytes=3-", etag, 206, "3456789", "bytes 3-9/10"},
        {"bytes=3-", lastModified, 206, "3456789", "bytes 3-9/10"},
        {"bytes=3-", "\"other\"", 200, "0123456789", ""},
        {"bytes=0-1,4-5", "", 200, "0123456789", ""},
        {"bytes=10-", "", 416, "", "bytes */10"},
    };
    // The file has 10 bytes, so "-3" means offsets 7 to 9 and "5-100" is cut at 9. A start of 10
    // lies past the end and gives 416. An If-Range that matches neither validator, or a list of
    // two ranges, gives the whole body with 200.
    for (auto& c : cases) {
        httplib::Headers h;
        if (!c.range.empty()) h.emplace("Range", c.range);
        if (!c.ifRange.empty()) h.emplace("If-Range", c.ifRange);
        auto r = Get("/a/file.bin?nocache=12", h);
        ASSERT_TRUE(r) << c.range;
        EXPECT_EQ(r->status, c.status) << c.range << " " << c.ifRange;
        EXPECT_EQ(r->get_header_value("Content-Range"), c.contentRange) << c.range;
        if (c.status != 416) {
            EXPECT_EQ(r->body, c.body) << c.range << " " << c.ifRange;
            EXPECT_EQ(r->get_header_value("ETag"), etag);
        }
    }
    // All ten requests count under the bare path: the query is dropped, and partial and 416
    // answers count like full ones.
    EXPECT_EQ(server.RequestCount("/a/file.bin"), 10);
}

TEST_F(ContentServerTest, NothingOutsideTheFolderIsServed) {
    for (std::string path : {"/../outside.txt", "/a/../../outside.txt", "/a", "/missing", "/a%2F..%2F..%2Foutside.txt"}) {
        auto r = Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
        EXPECT_EQ(r->body.find("secret"), std::string::npos) << path;
    }
}

TEST_F(ContentServerTest, HookAnswersFirst) {
    server.SetHook([](const httplib::Request& req, httplib::Response& res) {
        // Returning false passes the request on to normal file serving; true means that the
        // response is already filled in.
        if (req.path != "/a/file.bin") return false;
        res.status = 503;
        return true;
    });
    EXPECT_EQ(Get("/a/file.bin")->status, 503);
    server.SetHook(nullptr);
    EXPECT_EQ(Get("/a/file.bin")->status, 200);
}

TEST_F(ContentServerTest, LimitedRateSendsTheWholeBodySlowly) {
    std::string body(40 * 1024, 'x');
    // Position-dependent letters reveal blocks sent in the wrong order, which a body of one
    // repeated letter would hide.
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
    site.Write("big.bin", body);
    server.Site().SetBytesPerSecond(100 * 1024);
    auto t0 = std::chrono::steady_clock::now();
    auto r = Get("/big.bin");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, body);
    // 40 KiB at 100 KiB per second takes about 0.4 s; the lower bound of 0.3 leaves room for
    // timing differences.
    EXPECT_GE(seconds, 0.3);
    server.Site().SetBytesPerSecond(0);
    r = Get("/big.bin", {{"Range", "bytes=100-"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, body.substr(100));
}

}  // namespace

namespace {

// Bundle names are file names: a space, "#", "?", "%" or UTF-8 in one arrives
// percent-encoded and must find its file.
TEST_F(ContentServerTest, ServesNamesThatTravelPercentEncoded) {
    struct Case {
        std::string file, encoded;
    } cases[] = {
        {"AssetBundles/map 1.bundle", "/AssetBundles/map%201.bundle"},
        {"AssetBundles/a#b.bundle", "/AssetBundles/a%23b.bundle"},
        {"AssetBundles/why?.bundle", "/AssetBundles/why%3F.bundle"},
        {"AssetBundles/100%.bundle", "/AssetBundles/100%25.bundle"},
        {"AssetBundles/a+b.bundle", "/AssetBundles/a%2Bb.bundle"},
        {"AssetBundles/关卡.bundle", "/AssetBundles/%E5%85%B3%E5%8D%A1.bundle"},
    };
    for (auto& c : cases) {
        site.Write(c.file, "body of " + c.file);
        auto r = Get(c.encoded + "?nocache=3");
        ASSERT_TRUE(r) << c.file;
        EXPECT_EQ(r->status, 200) << c.file;
        EXPECT_EQ(r->body, "body of " + c.file);
        // The counter is keyed by the decoded name, not by the form that travelled in the URL.
        EXPECT_EQ(server.RequestCount("/" + c.file), 1) << c.file;
    }
}

}  // namespace
