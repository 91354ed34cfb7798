// `qxbundle diff` and the build's summary on builds of the sample content, whose two
// versions differ in known bundles; the build's progress lines.
#include "ToolRunner.h"
#include "support/PlayerFixture.h"
#include "tools/qxbundle/BuildProgress.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;
using QXTest::RunQxbundle;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class BuildDiffTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QXTest::TempDir();
        for (const char* v : {"v1", "v2"}) {
            auto r = RunQxbundle({"build", std::string(QX_SOURCE_DIR) + "/samples/content/" + v, Out(v), "--hash-names", "--database", "release"},
                                 dir->Str());
            ASSERT_EQ(r.exitCode, 0) << r.err;
        }
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    static std::string Out(const std::string& v) { return dir->Str() + "/out-" + v; }
    static json Diff(const std::string& oldPath, const std::string& newPath) {
        auto r = RunQxbundle({"diff", oldPath, newPath, "--json"}, dir->Str());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return json::parse(r.out);
    }
    static std::map<std::string, std::string> Statuses(const json& d) {
        std::map<std::string, std::string> out;
        for (auto& b : d["bundles"]) out[b["name"].get<std::string>()] = b["status"].get<std::string>();
        return out;
    }
    static QXTest::TempDir* dir;
};
QXTest::TempDir* BuildDiffTest::dir = nullptr;

TEST_F(BuildDiffTest, VersionOneToTwoDownloadsExactlyTheChangedBundles) {
    json d = Diff(Out("v1"), Out("v2"));
    // v2 edits the assets of these bundles (and adds a Lua file, so the asset map
    // changes); every other bundle of the sample is the same in both.
    const std::set<std::string> changed{"script_lua.bundle", "materials.bundle", "ui/icons.bundle", "config.bundle", "scenes/battle.bundle",
                                        "manager.bundle", "asset_map.bundle", "AssetBundles"};
    std::map<std::string, std::string> expected = Statuses(d);
    ASSERT_GT(expected.size(), changed.size() + 4);
    for (auto& [name, status] : expected) status = changed.count(name) ? "changed" : "kept";
    for (const char* kept : {"shaders.bundle", "audio.bundle", "textures.bundle", "ui/panels.bundle", "spine.bundle"}) EXPECT_EQ(expected[kept], "kept");
    EXPECT_EQ(Statuses(d), expected);
    EXPECT_EQ(d["changed"]["bundles"], 8);
    EXPECT_EQ(d["kept"]["bundles"], static_cast<int>(expected.size() - changed.size()));
    EXPECT_EQ(d["added"]["bundles"], 0);
    EXPECT_EQ(d["removed"]["bundles"], 0);
    // The download is the changed bundles at their new sizes; the whole is every bundle.
    int64_t changedBytes = 0, allBytes = 0;
    for (auto& b : d["bundles"]) {
        allBytes += b["newSize"].get<int64_t>();
        if (b["status"] == "changed") changedBytes += b["newSize"].get<int64_t>();
    }
    EXPECT_EQ(d["update"]["bundles"], 8);
    EXPECT_EQ(d["update"]["bytes"], changedBytes);
    EXPECT_EQ(d["total"]["bytes"], allBytes);
    // The new package holds every bundle of its build.
    EXPECT_EQ(d["freshInstall"]["bundles"], 0);

    // Another process building the same content writes the same bytes, so the patch
    // costs nothing; the server's manifests give the same statuses but no package table.
    const std::string again = dir->Str() + "/out-v2-again";
    auto rebuilt = RunQxbundle({"build", std::string(QX_SOURCE_DIR) + "/samples/content/v2", again, "--hash-names", "--database", "release"},
                               dir->Str());
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.err;
    EXPECT_EQ(Diff(Out("v2"), again)["update"]["bundles"], 0);
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(again)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const fs::path twin = fs::path(Out("v2")) / fs::relative(e.path(), again);
        EXPECT_EQ(ReadAll(e.path()), ReadAll(twin)) << twin;
    }
    EXPECT_GT(files, 40u);
    const std::string server = "/server/Ravenhold/release/Android/MasterManifest";
    json manifests = Diff(Out("v1") + server, Out("v2") + server);
    EXPECT_EQ(Statuses(manifests), expected);
    EXPECT_TRUE(manifests["freshInstall"].is_null());
}

TEST_F(BuildDiffTest, AddedAndRemovedBundlesAndAPackageMissingOne) {
    // v2 backwards: a bundle the new build drops is removed; one it brings is added.
    QXTest::TempDir content;
    fs::copy(std::string(QX_SOURCE_DIR) + "/samples/content/v1", content.Path(), fs::copy_options::recursive);
    content.Write("bundles.json", R"({"bundles": [{"name": "audio.bundle", "assets": ["Assets/GameResources/Audio/*"]},
                                                 {"name": "extra.bundle", "assets": ["Assets/GameResources/Lua/**"]}]})");
    const std::string out = dir->Str() + "/out-small";
    auto r = RunQxbundle({"build", content.Str(), out, "--hash-names", "--database", "release"}, dir->Str());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json d = Diff(Out("v1"), out);
    auto s = Statuses(d);
    EXPECT_EQ(s["audio.bundle"], "kept");
    EXPECT_EQ(s["extra.bundle"], "added");
    EXPECT_EQ(s["shaders.bundle"], "removed");
    const int v1Bundles = static_cast<int>(Diff(Out("v1"), Out("v1"))["total"]["bundles"].get<int>());
    EXPECT_EQ(d["removed"]["bundles"], v1Bundles - 3);  // all but audio, the maps and the dependency manifest
    EXPECT_EQ(d["added"]["bundles"], 1);
    for (auto& b : d["bundles"])
        if (b["status"] == "removed") {
            EXPECT_TRUE(b.contains("oldSize") && !b.contains("newSize")) << b.dump();
        }

    // A package table without one bundle: a fresh install downloads that one.
    std::string table = out + "/package/StreamingAssets/AssetBundleMD5";
    auto printed = RunQxbundle({"map", table}, dir->Str());
    ASSERT_EQ(printed.exitCode, 0);
    EXPECT_NE(printed.out.find("extra.bundle\t"), std::string::npos);
    // Re-write the table with the extra bundle's MD5 spoilt.
    std::string bytes;
    {
        std::ifstream in(table, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
    }
    size_t at = bytes.find("extra.bundle");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 12 + 1] ^= 1;  // first MD5 digit after its length byte
    std::ofstream(table, std::ios::binary | std::ios::trunc) << bytes;
    json spoilt = Diff(Out("v1"), out);
    EXPECT_EQ(spoilt["freshInstall"]["bundles"], 1);
}

TEST_F(BuildDiffTest, TextFormAndTheBuildSummary) {
    auto text = RunQxbundle({"diff", Out("v1"), Out("v2")}, dir->Str());
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("a device on the old build downloads 8 bundles"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("a fresh install of the new package downloads 0 bundles"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("kept    shaders.bundle"), std::string::npos) << text.out;

    auto bad = RunQxbundle({"diff", Out("v1"), std::string(QX_SOURCE_DIR) + "/samples"}, dir->Str());
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("is not a build output"), std::string::npos) << bad.err;

    // Building v2 over a copy of v1's output reports what changed since.
    const std::string over = dir->Str() + "/out-over";
    fs::copy(Out("v1"), over, fs::copy_options::recursive);
    auto build = RunQxbundle({"build", std::string(QX_SOURCE_DIR) + "/samples/content/v2", over, "--hash-names", "--database", "release"},
                             dir->Str());
    ASSERT_EQ(build.exitCode, 0) << build.err;
    json d = Diff(Out("v1"), Out("v2"));
    EXPECT_NE(build.out.find("built " + std::to_string(d["total"]["bundles"].get<int>()) + " bundles ("), std::string::npos) << build.out;
    EXPECT_NE(build.out.find("largest:\n"), std::string::npos) << build.out;
    EXPECT_NE(build.out.find("8 changed, 0 added, 0 removed, " + std::to_string(d["kept"]["bundles"].get<int>()) + " kept"), std::string::npos)
        << build.out;
    EXPECT_NE(build.out.find("changed\tscript_lua.bundle"), std::string::npos) << build.out;
    EXPECT_EQ(build.out.find("changed\tshaders.bundle"), std::string::npos) << build.out;
    auto fresh = RunQxbundle({"build", std::string(QX_SOURCE_DIR) + "/samples/content/v2", dir->Str() + "/out-fresh"}, dir->Str());
    EXPECT_NE(fresh.out.find("no previous build in the output folder"), std::string::npos) << fresh.out;
}

TEST(BuildProgress, ShowsALongBuildAndStaysQuietOnAShortOne) {
    std::ostringstream quiet;
    QXTools::BuildProgress shortBuild(&quiet, 3600);
    for (size_t i = 1; i <= 50; ++i) shortBuild.Report("compiling assets", i, 50);
    EXPECT_EQ(quiet.str(), "");

    // Every report is due: each shows, and the step that was shown under way ends shown.
    std::ostringstream shown;
    QXTools::BuildProgress longBuild(&shown, 0);
    longBuild.Report("compiling assets", 1, 4);
    longBuild.Report("compiling assets", 4, 4);
    longBuild.Report("packing bundles", 2, 2);
    const std::string lines = shown.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3) << lines;
    EXPECT_NE(lines.find("qxbundle: compiling assets 1/4 (25%, "), std::string::npos) << lines;
    EXPECT_NE(lines.find("qxbundle: packing bundles 2/2 (100%, "), std::string::npos) << lines;
    QXTools::BuildProgress none(nullptr, 0);
    none.Report("x", 1, 1);  // no stream: nothing, no crash
}

}  // namespace
