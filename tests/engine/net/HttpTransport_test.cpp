/*
 * Runs web requests against a local server and checks status, headers, bodies, files on disk and
 * connection use. The server answers from the site folder and can be told to fail, delay or cut a
 * path; such a fault stays until ClearFaults, so a retry clears it first. Downloads go through a
 * part file, with a validator file beside it when they can be resumed, and take their final name
 * once the body is complete. Requests complete in the frame loop, so a test has to Wait before it
 * reads a result; Fetch returns a request that is already finished.
 */
#include "engine/net/HttpTransfer.h"
#include "engine/net/TransferTestData.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/MainThread.h"
#include "engine/net/ServedSiteFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

using QXTest::Md5Of;
using QXTest::Pattern;
using QXTest::ReadFile;

class HttpTransportTest : public QXTest::ServedSiteFixture {};

TEST_F(HttpTransportTest, BodyStatusAndHeadersArriveOnTheMainThreadInALaterFrame) {
    site.Write("docs/a.txt", "hello world");
    auto r = WebRequest::Get(server->Url("/docs/a.txt?nocache=-17"));
    bool completedOnMain = false;
    // Added before the request is sent, so the completion can not be missed; it records which
    // thread it ran on.
    r->completed.Add(Action<AsyncOperation*>([&](AsyncOperation*) { completedOnMain = MainThread::IsMainThread(); }));
    r->SendWebRequest();
    // Gives the transfer time to finish in the background while no frame runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(r->IsDone());  // only the frame loop completes it
    Wait(r);
    EXPECT_TRUE(completedOnMain);
    EXPECT_EQ(r->GetError(), "");
    EXPECT_EQ(r->GetResponseCode(), 200);
    EXPECT_EQ(r->GetText(), "hello world");
    EXPECT_EQ(r->GetDownloadedMD5(), Md5Of("hello world"));
    EXPECT_FALSE(r->GetResponseHeader("ETag").empty());
    // The lower-case name shows that header lookup ignores case; 11 is the length of "hello
    // world".
    EXPECT_EQ(r->GetResponseHeader("content-length"), "11");
    // The server counts by path, without the query string.
    EXPECT_EQ(server->RequestCount("/docs/a.txt"), 1);
}

TEST_F(HttpTransportTest, FailuresAreErrorsWithoutBody) {
    site.Write("f.bin", "content");
    server->FailPath("/f.bin", 500);
    struct Case {
        std::string path;
        long status;
    } cases[] = {{"/missing.bin", 404}, {"/f.bin", 500}, {"/../etc/passwd", 404}};
    for (auto& c : cases) {
        auto r = Fetch(c.path);
        EXPECT_FALSE(r->IsSuccess()) << c.path;
        EXPECT_EQ(r->GetResponseCode(), c.status) << c.path;
        EXPECT_NE(r->GetError().find(std::to_string(c.status)), std::string::npos) << r->GetError();
        // What the server sends along with an error status is not handed out as data.
        EXPECT_EQ(r->GetData(), "") << c.path;
    }
}

TEST_F(HttpTransportTest, UnreachableHostAndTimeoutAreErrors) {
    // Read now, because the server is gone by the time the port is needed again.
    int port = server->Port();
    site.Write("slow.txt", "late");
    // The answer is held back for longer than the timeout set below, so the request has to end by
    // itself.
    server->Delay("/slow.txt", 2500);
    auto slow = WebRequest::Get(server->Url("/slow.txt"));
    slow->SetTimeout(1);
    slow->SendWebRequest();
    Wait(slow);
    EXPECT_NE(slow->GetError().find("timed out"), std::string::npos) << slow->GetError();

    // Nothing listens on the port any more, so the next request fails without any HTTP status.
    server.reset();
    auto r = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    r->SendWebRequest();
    Wait(r);
    EXPECT_FALSE(r->IsSuccess());
    EXPECT_FALSE(r->GetError().empty());
}

TEST_F(HttpTransportTest, ParallelRequestsShareConnections) {
    for (int i = 0; i < 40; ++i) site.Write("b/" + std::to_string(i), Pattern(1000 + i, i));
    // Sequential requests reuse one connection.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Fetch("/b/" + std::to_string(i))->IsSuccess());
    // Each Fetch finishes before the next begins, so the connection is free to be used again.
    EXPECT_EQ(server->ConnectionCount(), 1);

    std::vector<std::shared_ptr<WebRequest>> all;
    // Sends all 40 before the first Wait, so that they overlap.
    for (int i = 0; i < 40; ++i) all.push_back(WebRequest::Get(server->Url("/b/" + std::to_string(i)))->SendWebRequest());
    for (auto& r : all) Wait(r);
    // Each body has its own length, 1000 to 1039, and its own pattern, so an answer given to the
    // wrong request would show.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(all[i]->GetData(), Pattern(1000 + i, i));
}

TEST_F(HttpTransportTest, DownloadToFileIsRenamedIntoPlaceWithItsMd5) {
    std::string body = Pattern(3 << 20, 7);
    site.Write("AssetBundles/big_h1.bundle", body);
    // The target lies in a subfolder that this test does not create itself.
    std::string target = (downloads.Path() / "AssetBundles" / "big.bundle").string();
    auto r = Fetch("/AssetBundles/big_h1.bundle", target);
    ASSERT_TRUE(r->IsSuccess()) << r->GetError();
    // A body that went to a file is not kept in memory as well.
    EXPECT_EQ(r->GetData(), "");
    EXPECT_EQ(ReadFile(target), body);
    EXPECT_EQ(r->GetDownloadedMD5(), Md5Of(body));
    EXPECT_EQ(r->GetDownloadedBytes(), body.size());
    EXPECT_FALSE(fs::exists(HttpTransfer::PartPath(target)));
    EXPECT_FALSE(fs::exists(HttpTransfer::ValidatorPath(target)));
}

TEST_F(HttpTransportTest, FailedDownloadLeavesTheOldFileAlone) {
    std::string target = downloads.Write("x.bundle", "old version").string();
    server->FailPath("/x.bundle", 503);
    auto r = Fetch("/x.bundle", target);
    EXPECT_FALSE(r->IsSuccess());
    EXPECT_EQ(ReadFile(target), "old version");
    EXPECT_FALSE(fs::exists(HttpTransfer::PartPath(target)));
}

TEST_F(HttpTransportTest, SizeLimitRefusesLargerBodies) {
    site.Write("doc.xml", std::string(5000, 'x'));
    for (bool toFile : {false, true}) {
        std::string target = toFile ? (downloads.Path() / "doc.xml").string() : "";
        // The limit is inclusive: 5000 bytes are refused at 4096 and accepted at exactly 5000
        // below.
        auto r = Fetch("/doc.xml", target, false, 4096);
        EXPECT_EQ(r->GetError(), "Response body exceeds the size limit") << toFile;
        EXPECT_EQ(r->GetData(), "");
        if (toFile) {
            EXPECT_FALSE(fs::exists(target) || fs::exists(HttpTransfer::PartPath(target)));
        }
        // The same target works right after the refusal, so nothing of the refused attempt stands
        // in the way.
        EXPECT_TRUE(Fetch("/doc.xml", target, false, 5000)->IsSuccess());
    }
}

TEST_F(HttpTransportTest, InterruptedDownloadResumesFromItsPartialBytes) {
    // Large enough to be streamed to the part file; a small body would wait in memory and leave
    // nothing to resume.
    std::string body = Pattern(1 << 20, 3);
    site.Write("r.bundle", body);
    std::string target = (downloads.Path() / "r.bundle").string();
    server->CutAfter("/r.bundle", 300000);
    auto first = Fetch("/r.bundle", target, true);
    EXPECT_FALSE(first->IsSuccess());
    EXPECT_FALSE(fs::exists(target));
    // The bytes received before the cut stay on disk, and their number is the offset of the next
    // request.
    ASSERT_EQ(fs::file_size(HttpTransfer::PartPath(target)), 300000u);
    std::string validator = ReadFile(HttpTransfer::ValidatorPath(target));
    EXPECT_FALSE(validator.empty());

    server->ClearFaults();
    auto second = Fetch("/r.bundle", target, true);
    ASSERT_TRUE(second->IsSuccess()) << second->GetError();
    EXPECT_EQ(server->LastRequestHeader("/r.bundle", "Range"), "bytes=300000-");
    // If-Range makes the server send the rest only if the file still has this validator; otherwise
    // it sends the whole file with status 200.
    EXPECT_EQ(server->LastRequestHeader("/r.bundle", "If-Range"), validator);
    EXPECT_EQ(second->GetResponseCode(), 206);
    EXPECT_EQ(ReadFile(target), body);
    // The MD5 covers the whole file, so the 300000 bytes from the first attempt have to be hashed
    // along with the 748576 that came now.
    EXPECT_EQ(second->GetDownloadedMD5(), Md5Of(body));
    EXPECT_FALSE(fs::exists(HttpTransfer::PartPath(target)));
    EXPECT_FALSE(fs::exists(HttpTransfer::ValidatorPath(target)));
}

TEST_F(HttpTransportTest, ResumeNeverSplicesTwoVersions) {
    std::string target = (downloads.Path() / "v.bundle").string();
    site.Write("v.bundle", Pattern(400000, 1));
    server->CutAfter("/v.bundle", 100000);
    EXPECT_FALSE(Fetch("/v.bundle", target, true)->IsSuccess());
    server->ClearFaults();

    // The file changes on the server before the retry: the whole new file must come back.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::string v2 = Pattern(500000, 2);
    site.Write("v.bundle", v2);
    auto r = Fetch("/v.bundle", target, true);
    ASSERT_TRUE(r->IsSuccess()) << r->GetError();
    // Status 200 instead of 206 means that the server did not accept the old validator. The 100000
    // bytes kept from the first version must be dropped; put in front of the new body they would
    // give a file of 600000 bytes.
    EXPECT_EQ(r->GetResponseCode(), 200);
    EXPECT_EQ(ReadFile(target), v2);
    EXPECT_EQ(r->GetDownloadedMD5(), Md5Of(v2));
}

TEST_F(HttpTransportTest, PartialFilesThatCannotBeTrustedStartOver) {
    std::string body = Pattern(200000, 9);
    site.Write("p.bundle", body);
    // Without a validator nothing ties the partial bytes to a version, so no range is asked for
    // and one request is enough. In the other two cases the part holds 200000 or 200005 bytes, so
    // the range starts at or past the end of the file and a second request is needed.
    struct Case {
        const char* name;
        std::string part;
        std::string validator;  // empty: no validator file
        int requests;           // a range past the end is refused once, then the file comes whole
    } cases[] = {
        {"no validator", body.substr(0, 5000), "", 1},
        {"whole body already there", body, "use-etag", 2},
        {"longer than the file", body + "extra", "use-etag", 2},
    };
    for (auto& c : cases) {
        std::string target = (downloads.Path() / c.name).string();
        downloads.Write(std::string(c.name) + ".part", c.part);
        // The text in the case only says that a validator is wanted; the file gets the current
        // ETag, so the client does try to resume.
        if (!c.validator.empty()) downloads.Write(std::string(c.name) + ".part.validator", QXServe::StaticSite::ETagOf(site.Path() / "p.bundle"));
        // The cases share one path on the server, so the count has to start again for each.
        server->ResetCounts();
        auto r = Fetch("/p.bundle", target, true);
        ASSERT_TRUE(r->IsSuccess()) << c.name << ": " << r->GetError();
        EXPECT_EQ(server->RequestCount("/p.bundle"), c.requests) << c.name;
        EXPECT_EQ(ReadFile(target), body) << c.name;
        EXPECT_EQ(r->GetDownloadedMD5(), Md5Of(body)) << c.name;
    }
}

TEST_F(HttpTransportTest, SmallBodiesReachTheFileOnlyWhole) {
    // A small body waits in memory, so an interrupted one leaves nothing to resume, and
    // a finished one clears whatever an older attempt left.
    std::string body = Pattern(100000, 4);
    site.Write("s.bundle", body);
    std::string cut = (downloads.Path() / "cut.bundle").string();
    server->CutAfter("/s.bundle", 50000);
    // Resuming is on, yet the 50000 bytes that came were held in memory and are lost with the
    // request.
    EXPECT_FALSE(Fetch("/s.bundle", cut, true)->IsSuccess());
    EXPECT_FALSE(fs::exists(cut));
    EXPECT_FALSE(fs::exists(HttpTransfer::PartPath(cut)));
    EXPECT_FALSE(fs::exists(HttpTransfer::ValidatorPath(cut)));
    server->ClearFaults();

    std::string stale = (downloads.Path() / "stale.bundle").string();
    // The stale part is longer than the new body, so any of it left behind would show in the file.
    downloads.Write("stale.bundle.part", Pattern(300000, 5));
    downloads.Write("stale.bundle.part.validator", "\"an-older-version\"");
    auto r = Fetch("/s.bundle", stale, true);
    ASSERT_TRUE(r->IsSuccess()) << r->GetError();
    // The client did offer to resume, but the validator no longer matches and the whole file comes
    // back.
    EXPECT_EQ(server->LastRequestHeader("/s.bundle", "If-Range"), "\"an-older-version\"");
    EXPECT_EQ(r->GetResponseCode(), 200);
    EXPECT_EQ(ReadFile(stale), body);
    EXPECT_EQ(r->GetDownloadedMD5(), Md5Of(body));
    EXPECT_EQ(r->GetDownloadedBytes(), body.size());
    EXPECT_FALSE(fs::exists(HttpTransfer::PartPath(stale)));
    EXPECT_FALSE(fs::exists(HttpTransfer::ValidatorPath(stale)));
}

TEST_F(HttpTransportTest, AVerifiedDestinationTakesOnlyTheExpectedBody) {
    // Held in memory or streamed, fresh or resumed: only a body of the expected size and
    // MD5 is renamed, straight from the staging part file onto the destination; any other
    // leaves the old file, no staging file and no partial bytes, and reports what came.
    const std::string small = Pattern(32 << 10, 11), large = Pattern(600000, 12);
    site.Write("small.bundle", small);
    site.Write("large.bundle", large);
    struct Case {
        const char* name;
        const std::string& body;
        uint64_t size;
        std::string md5;
        bool resumed;  // an earlier attempt left the first bytes and their validator
        bool accepted;
    } cases[] = {
        {"small", small, small.size(), Md5Of(small), false, true},
        {"small, wrong MD5", small, small.size(), Md5Of(large), false, false},
        {"small, wrong size", small, small.size() + 1, Md5Of(small), false, false},
        {"large", large, large.size(), Md5Of(large), false, true},
        {"large resumed", large, large.size(), Md5Of(large), true, true},
        {"large, wrong MD5", large, large.size(), Md5Of(small), false, false},
        {"large resumed, wrong MD5", large, large.size(), Md5Of(small), true, false},
    };
    for (auto& c : cases) {
        const std::string path = c.body.size() == small.size() ? "/small.bundle" : "/large.bundle";
        // Each destination starts with old content, so a rejected body can be seen to leave it
        // alone.
        const std::string destination = downloads.Write(std::string(c.name) + ".bundle", "old version").string();
        const std::string staging = destination + ".download";
        if (c.resumed) {
            // The names follow from the staging name below: its part file and that file's
            // validator.
            downloads.Write(std::string(c.name) + ".bundle.download.part", c.body.substr(0, 300000));
            // Drops the leading slash, since joining a path with an absolute one would discard the
            // site folder.
            downloads.Write(std::string(c.name) + ".bundle.download.part.validator", QXServe::StaticSite::ETagOf(site.Path() / path.substr(1)));
        }
        auto r = WebRequest::Get(server->Url(path));
        r->SetDownloadFile(staging, true);
        // The case with the wrong size keeps the right MD5, so the size alone has to cause the
        // refusal.
        r->SetVerifiedDestination(destination, c.size, c.md5);
        r->SendWebRequest();
        Wait(r);
        if (c.resumed) {
            // Makes sure that the case really resumed; a whole new download would end with the
            // same file.
            EXPECT_EQ(r->GetResponseCode(), 206) << c.name;
        }
        EXPECT_EQ(r->IsSuccess(), c.accepted) << c.name << ": " << r->GetError();
        // Tells a complete body that does not match from a transfer that failed.
        EXPECT_EQ(r->IsBodyRejected(), !c.accepted) << c.name;
        EXPECT_EQ(ReadFile(destination), c.accepted ? c.body : "old version") << c.name;
        // MD5 and byte count describe what arrived, even if it was refused. In the resumed cases
        // they include the 300000 bytes already on disk, so the count is 600000.
        EXPECT_EQ(r->GetDownloadedMD5(), Md5Of(c.body)) << c.name;
        EXPECT_EQ(r->GetDownloadedBytes(), c.body.size()) << c.name;
        EXPECT_FALSE(fs::exists(staging)) << c.name;
        EXPECT_FALSE(fs::exists(HttpTransfer::PartPath(staging))) << c.name;
        EXPECT_FALSE(fs::exists(HttpTransfer::ValidatorPath(staging))) << c.name;
    }
}

TEST_F(HttpTransportTest, AVerifiedDestinationHoldsForPackagedFilesToo) {
    const std::string body = Pattern(5000, 13);
    const std::string source = site.Write("packaged.bundle", body).string();
    for (bool match : {true, false}) {
        // Written again in each round, because the first one replaces it with the body.
        const std::string destination = downloads.Write("p.bundle", "old version").string();
        // Takes the path of a local file instead of a server address; the checks on size and MD5
        // must hold there too.
        auto r = WebRequest::Get(source);
        r->SetDownloadFile(destination + ".download");
        r->SetVerifiedDestination(destination, body.size(), match ? Md5Of(body) : Md5Of("other"));
        r->SendWebRequest();
        Wait(r);
        EXPECT_EQ(r->IsSuccess(), match) << r->GetError();
        EXPECT_EQ(r->IsBodyRejected(), !match);
        EXPECT_EQ(ReadFile(destination), match ? body : "old version");
        EXPECT_FALSE(fs::exists(destination + ".download") || fs::exists(HttpTransfer::PartPath(destination + ".download")));
    }
}

TEST_F(HttpTransportTest, BodiesOfUnannouncedLengthArriveWhole) {
    // Chunked answers: a short one stays in memory, a long one outgrows it and streams.
    std::map<std::string, std::string> bodies = {{"/short", Pattern(10000, 6)}, {"/long", Pattern(700000, 8)}};
    // Answers the two paths above and returns false for any other. The provider keeps a reference
    // into the map, which stays valid because the map is not changed.
    server->SetHook([&bodies](const httplib::Request& req, httplib::Response& res) {
        auto it = bodies.find(req.path);
        if (it == bodies.end()) return false;
        const std::string& body = it->second;
        res.set_chunked_content_provider("application/octet-stream", [&body](size_t offset, httplib::DataSink& sink) {
            // Writes pieces of 32768 bytes. The short body of 10000 goes out in one piece and is
            // done at once; the long one of 700000 takes 22, the last with 11872 bytes.
            if (offset < body.size()) sink.write(body.data() + offset, std::min<size_t>(32768, body.size() - offset));
            if (offset + 32768 >= body.size()) sink.done();
            return true;
        });
        return true;
    });
    for (auto& [path, body] : bodies) {
        std::string target = (downloads.Path() / path.substr(1)).string();
        // The second round downloads over the file left by the first, now with resuming on.
        for (bool resume : {false, true}) {
            auto r = Fetch(path, target, resume);
            ASSERT_TRUE(r->IsSuccess()) << path << ": " << r->GetError();
            // Confirms that the length was not announced, so the client could not choose between
            // memory and file beforehand.
            EXPECT_TRUE(r->GetResponseHeader("content-length").empty()) << path;
            EXPECT_EQ(ReadFile(target), body) << path;
            EXPECT_EQ(r->GetDownloadedMD5(), Md5Of(body)) << path;
            EXPECT_EQ(r->GetDownloadedBytes(), body.size()) << path;
            EXPECT_FALSE(fs::exists(HttpTransfer::PartPath(target))) << path;
            EXPECT_FALSE(fs::exists(HttpTransfer::ValidatorPath(target))) << path;
        }
    }
}

TEST_F(HttpTransportTest, AbortEndsTheRequestWithAnError) {
    site.Write("slow.bin", "x");
    server->Delay("/slow.bin", 1500);
    auto r = WebRequest::Get(server->Url("/slow.bin"))->SendWebRequest();
    // Lets the request get under way, so that the abort meets a running transfer.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    r->Abort();
    // Starts after the abort, so the time measured is what the request needs to end.
    auto start = std::chrono::steady_clock::now();
    Wait(r);
    // The server would answer only about 1400 ms from here, so ending within 1000 shows that the
    // abort ended the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(r->GetError(), "Request aborted");
}

}  // namespace
