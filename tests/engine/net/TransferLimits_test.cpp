// Transfers against servers that stall: every one ends at its stall limit, a cut body
// stays for the resume, and an aborted transfer writes nothing more.
#include "engine/net/HttpTransfer.h"
#include "engine/net/NetworkThread.h"
#include "engine/net/TransferTestData.h"
#include "engine/net/WebRequest.h"
#include "support/PlayerFixture.h"
#include "support/StallServer.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

using namespace Engine;
namespace fs = std::filesystem;
using QXTest::StallServer;

namespace {

class TransferLimitsTest : public QXTest::PlayerFixture {
protected:
    // Limits tight enough for a test: under 100 bytes per second for one second counts as a stall.
    static TransferLimits Short() {
        TransferLimits limits;
        limits.connectSeconds = 2;
        limits.stallBytesPerSecond = 100;
        limits.stallSeconds = 1;
        return limits;
    }
    // Seconds until the request completed.
    double WaitDone(const std::shared_ptr<WebRequest>& r, double seconds = 10) {
        auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(StepInRealTime([&] { return r->IsDone(); }, seconds)) << r->GetUrl();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // A missing file counts as 0 bytes, so the tests ask for existence separately where the
    // difference matters.
    static uint64_t SizeOr0(const fs::path& p) {
        std::error_code ec;
        auto n = fs::file_size(p, ec);
        return ec ? 0 : n;
    }
    QXTest::TempDir downloads;
};

TEST_F(TransferLimitsTest, StalledServersEndAtTheStallLimit) {
    const std::string body = QXTest::Pattern(600 * 1024, 3);
    struct Case {
        const char* name;
        StallServer::Mode mode;
        bool toFile;
    } cases[] = {
        {"accepts and never answers", StallServer::Mode::Silent, false},
        {"headers a byte at a time", StallServer::Mode::HeaderDrip, false},
        {"stops in the middle of the body", StallServer::Mode::BodyStops, true},
    };
    for (auto& c : cases) {
        // The last argument is half of the 600 KiB body; the part file is expected to hold exactly
        // that much after the stall.
        StallServer server(c.mode, body, 300 * 1024);
        auto r = WebRequest::Get(server.Url("/b.bundle"));
        r->SetTransferLimits(Short());
        // The mode's number goes into the name, so each case has its own target and part file.
        std::string target = (downloads.Path() / (std::string("b") + std::to_string(static_cast<int>(c.mode)))).string();
        if (c.toFile) r->SetDownloadFile(target, true);
        r->SendWebRequest();
        double took = WaitDone(r);
        EXPECT_FALSE(r->GetError().empty()) << c.name;
        EXPECT_LT(took, 5.0) << c.name;
        // The lower bound shows that the request sat out the one-second stall window instead of
        // failing at once; 0.9 leaves some slack for timing. The upper bound of 5 seconds stays
        // well below the 10 that WaitDone allows.
        EXPECT_GT(took, 0.9) << c.name;
        if (c.toFile) {
            // The bytes that came stay with their validator, so the next attempt resumes.
            EXPECT_EQ(SizeOr0(HttpTransfer::PartPath(target)), 300u * 1024u) << c.name;
            EXPECT_TRUE(fs::exists(HttpTransfer::ValidatorPath(target))) << c.name;
            EXPECT_FALSE(fs::exists(target)) << c.name;
        }
    }
}

TEST_F(TransferLimitsTest, ASlowButSteadyBodyIsNotAStall) {
    QXTest::TempDir site;
    const std::string body = QXTest::Pattern(30 * 1024, 5);
    site.Write("slow.bin", body);
    QXTest::TestHttpServer server(site.Path());
    // 30 KiB at 20 KiB/s takes about 1.5 seconds, longer than the one-second stall window, yet the
    // rate is some 200 times the 100 bytes per second limit. A limit on total time instead of
    // speed would fail here.
    server.SetBytesPerSecond(20 * 1024);
    auto r = WebRequest::Get(server.Url("/slow.bin"));
    r->SetTransferLimits(Short());
    r->SendWebRequest();
    WaitDone(r);
    EXPECT_EQ(r->GetError(), "");
    EXPECT_EQ(r->GetData(), body);
}

TEST_F(TransferLimitsTest, NothingIsWrittenAfterAbortReturns) {
    QXTest::TempDir site;
    site.Write("big.bin", QXTest::Pattern(4 << 20, 9));
    QXTest::TestHttpServer server(site.Path());
    // 4 MiB at 1 MiB/s lasts about four seconds, so the abort below lands in the middle of the
    // body.
    server.SetBytesPerSecond(1 << 20);
    for (bool resume : {true, false}) {
        std::string target = (downloads.Path() / (resume ? "resumable.bin" : "plain.bin")).string();
        auto r = WebRequest::Get(server.Url("/big.bin"));
        r->SetDownloadFile(target, resume);
        r->SendWebRequest();
        // Aborting before any byte reached the part file would prove nothing about later writes.
        ASSERT_TRUE(StepInRealTime([&] { return SizeOr0(HttpTransfer::PartPath(target)) > 0; }, 10));
        r->Abort();
        // Size and existence are taken as soon as Abort returns, before another frame is stepped;
        // from here on neither may change.
        const uint64_t atAbort = SizeOr0(HttpTransfer::PartPath(target));
        const bool partAtAbort = fs::exists(HttpTransfer::PartPath(target));
        WaitDone(r);
        // At the server's rate some 400 KiB more could arrive in this time, so a late write would
        // show in the size.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_EQ(r->GetError(), "Request aborted");
        EXPECT_EQ(SizeOr0(HttpTransfer::PartPath(target)), atAbort) << resume;
        // Compared with the state at the abort, not with a fixed answer, so the check holds
        // whether or not the part file is kept in either mode.
        EXPECT_EQ(fs::exists(HttpTransfer::PartPath(target)), partAtAbort) << resume;
        EXPECT_FALSE(fs::exists(target)) << resume;
    }
    // Aborted transfers must also leave the network thread's count, which may take a few more
    // frames.
    EXPECT_TRUE(StepInRealTime([] { return NetworkThread::Instance().ActiveCount() == 0; }, 5));
}

TEST_F(TransferLimitsTest, TheGuardAbortsARequestStillRunning) {
    StallServer server(StallServer::Mode::Silent);
    auto r = WebRequest::Get(server.Url("/x"));
    r->SendWebRequest();
    { AbortOnExit guard(r); }
    WaitDone(r, 3);
    EXPECT_EQ(r->GetError(), "Request aborted");
}

}  // namespace
