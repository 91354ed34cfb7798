// Downloads into a folder someone else can write to: planted links receive nothing, and
// a validator file that is not one header line is never sent.
#include "engine/net/HttpTransfer.h"
#include "engine/net/TransferTestData.h"
#include "engine/net/WebRequest.h"
#include "engine/net/ServedSiteFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

using QXTest::ReadFile;

class DownloadFileSafetyTest : public QXTest::ServedSiteFixture {
protected:
    // Resumable, as patch downloads are: the partial file and its validator are in play.
    std::shared_ptr<WebRequest> Fetch(const std::string& path, const std::string& file) {
        return ServedSiteFixture::Fetch(path, file, true);
    }

    QXTest::TempDir outside;
};

TEST_F(DownloadFileSafetyTest, LinksPlantedAtThePartialNamesReceiveNothing) {
    struct Case {
        const char* name;
        size_t size;  // small bodies are written whole, large ones stream
    } cases[] = {{"small", 1000}, {"large", 1 << 20}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body = QXTest::Pattern(c.size, 5);
        site.Write(std::string(c.name) + ".bundle", body);
        std::string target = (downloads.Path() / (std::string(c.name) + ".bundle")).string();
        fs::path victim = outside.Write(std::string(c.name) + "-victim", "untouched");
        fs::path absent = outside.Path() / (std::string(c.name) + "-absent");
        fs::create_symlink(victim, HttpTransfer::PartPath(target));
        fs::create_symlink(absent, HttpTransfer::ValidatorPath(target) + ".tmp");
        auto r = Fetch("/" + std::string(c.name) + ".bundle", target);
        ASSERT_TRUE(r->IsSuccess()) << r->GetError();
        EXPECT_EQ(ReadFile(target), body);
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(ReadFile(victim), "untouched");
        EXPECT_FALSE(fs::exists(absent));
    }
}

TEST_F(DownloadFileSafetyTest, AVerifiedBodyTakesItsNameWithoutFollowingWhatLiesThere) {
    // Whatever stands at the destination or the staging names, a verified body ends up a
    // plain file at the destination, links are replaced rather than followed, and no
    // other file is left in the folder (a planted link may stay, pointing where it did).
    const std::string small = QXTest::Pattern(32 << 10, 7), large = QXTest::Pattern(600000, 8);
    site.Write("small.bundle", small);
    site.Write("large.bundle", large);
    enum Lying { Nothing, OldFile, Link };
    struct Case {
        const char* name;
        const std::string& body;
        Lying atDestination, atPart;
    } cases[] = {
        {"small, fresh", small, Nothing, Nothing},      {"small over an old file", small, OldFile, Nothing},
        {"small over a link", small, Link, Nothing},    {"small over an old file, link at the part", small, OldFile, Link},
        {"small, link at the part", small, Nothing, Link}, {"large over a link", large, Link, Link},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        QXTest::TempDir folder;
        const std::string destination = (folder.Path() / "b.bundle").string(), staging = destination + ".download";
        fs::path victim = outside.Write("victim-" + std::to_string(++n), "untouched");
        auto lay = [&](Lying what, const std::string& at) {
            if (what == OldFile) folder.Write(fs::path(at).filename().string(), "old version");
            if (what == Link) fs::create_symlink(victim, at);
        };
        lay(c.atDestination, destination);
        lay(c.atPart, HttpTransfer::PartPath(staging));
        auto r = WebRequest::Get(server->Url(&c.body == &small ? "/small.bundle" : "/large.bundle"));
        r->SetDownloadFile(staging, true);
        r->SetVerifiedDestination(destination, c.body.size(), QXTest::Md5Of(c.body));
        r->SendWebRequest();
        Wait(r);
        ASSERT_TRUE(r->IsSuccess()) << r->GetError();
        EXPECT_FALSE(fs::is_symlink(destination));
        EXPECT_EQ(ReadFile(destination), c.body);
        EXPECT_EQ(ReadFile(victim), "untouched");
        std::vector<std::string> files;
        for (auto& e : fs::directory_iterator(folder.Path()))
            if (!e.is_symlink()) files.push_back(e.path().filename().string());
        EXPECT_EQ(files, std::vector<std::string>{"b.bundle"});
    }
}

TEST_F(DownloadFileSafetyTest, AValidatorWithALineBreakIsNeverSent) {
    std::string body = QXTest::Pattern(400000, 6);
    site.Write("v.bundle", body);
    std::string target = (downloads.Path() / "v.bundle").string();
    downloads.Write("v.bundle.part", body.substr(0, 100000));
    downloads.Write("v.bundle.part.validator", "\"tag\"\r\nX-Injected: yes");
    auto r = Fetch("/v.bundle", target);
    ASSERT_TRUE(r->IsSuccess()) << r->GetError();
    EXPECT_EQ(server->LastRequestHeader("/v.bundle", "X-Injected"), "");
    EXPECT_EQ(server->LastRequestHeader("/v.bundle", "Range"), "");
    EXPECT_EQ(r->GetResponseCode(), 200);
    EXPECT_EQ(ReadFile(target), body);
}

}  // namespace
