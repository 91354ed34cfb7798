#pragma once
// A player with a test server over a site folder on 127.0.0.1, and a downloads folder:
// the transfer tests fetch from one and check what lands in the other.
#include "engine/net/WebRequest.h"
#include "support/PlayerFixture.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace QXTest {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ServedSiteFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        server = std::make_unique<TestHttpServer>(site.Path());
    }
    void TearDown() override {
        server.reset();
        PlayerFixture::TearDown();
    }
    // Steps frames in real time until the request completes.
    void Wait(const std::shared_ptr<Engine::WebRequest>& r, double seconds = 10) {
        ASSERT_TRUE(StepInRealTime([&] { return r->IsDone(); }, seconds)) << r->GetUrl();
    }
    std::shared_ptr<Engine::WebRequest> Fetch(const std::string& path, const std::string& file = "", bool resume = false,
                                              uint64_t limit = 0) {
        auto r = Engine::WebRequest::Get(server->Url(path));
        if (!file.empty()) r->SetDownloadFile(file, resume);
        if (limit) r->SetMaxBodySize(limit);
        r->SendWebRequest();
        Wait(r);
        return r;
    }

    TempDir site;
    TempDir downloads;
    std::unique_ptr<TestHttpServer> server;
};

}  // namespace QXTest
