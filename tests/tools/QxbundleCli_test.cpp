/*
 * Runs the qxbundle program as a child process and judges it by its exit code, its two output
 * streams and the files it leaves behind. Most tests write a small content folder with
 * WriteContent, call RunQxbundle with a command line and look for a fragment of the expected
 * message. The tests of layout patterns and linked assets call ContentLayout directly instead,
 * because they need its lists rather than printed text. State lives in a TempDir made by each
 * test, and commands run in sequence there build on what earlier ones wrote, such as a key pair or
 * an output tree.
 */
#include "ToolRunner.h"
#include "tools/qxbundle/ContentLayout.h"
#include "support/PlayerFixture.h"

#include "engine/render/PngCodec.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace QXTest {

// Forks, sends the child's output and error streams to two files in scratchDir, runs the tool and
// reads both files back after it ends. Files instead of pipes mean that a large output can not
// block the child while the parent waits.
ToolResult RunQxbundle(const std::vector<std::string>& args, const std::string& scratchDir) {
    std::string outPath = scratchDir + "/tool.out", errPath = scratchDir + "/tool.err";
    std::vector<std::string> all{QXBUNDLE_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer to the strings held in all, so that list must be complete before this
    // loop: growing it later could move the strings. execv needs the program itself as the first
    // entry and a null pointer as the last.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // O_TRUNC empties the files on each run, so a result holds only the output of its own call
        // even when one folder serves many runs.
        int o = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), e = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::execv(argv[0], argv.data());
        // Code 127 shows that the program could not be started, and _exit keeps the forked copy of
        // the test program from running its exit handlers.
        _exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto read = [](const std::string& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // An exit code exists only after a normal end. A tool killed by a signal gives -1, so a crash
    // never passes for success, though a check for a nonzero code accepts it and leaves the
    // message check to tell the difference.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(outPath), read(errPath)};
}

}  // namespace QXTest

namespace {

using QXTest::RunQxbundle;
using QXTest::TempDir;

// A small valid content folder; cases break one thing each.
void WriteContent(const TempDir& dir, const std::string& layout, const std::vector<std::pair<std::string, std::string>>& files) {
    // The layout goes to bundles.json at the content root, and the other paths are relative to
    // that same root.
    dir.Write("content/bundles.json", layout);
    for (auto& [path, text] : files) dir.Write("content/" + path, text);
}

TEST(QxbundleCli, BadContentFailsWithAClearErrorAndLeavesTheOutputAlone) {
    const std::string mat = R"({"m_Shader": {"asset": "Assets/S/a.shader", "type": "Shader"}})";
    // Closes a loop with mat: the material refers to the shader and the shader's fallback refers
    // back to the material. With each in its own bundle this gives m.bundle -> s.bundle ->
    // m.bundle.
    const std::string shaderBackRef = R"({"m_ShaderName": "x", "m_Source": "", "fallback": {"asset": "Assets/M/a.mat", "type": "Material"}})";
    struct Case {
        const char* what;
        std::string layout;
        std::vector<std::pair<std::string, std::string>> files;
        std::string message;
    };
    // Each case pairs a layout with the files it needs to get as far as the one fault under test.
    // The duplicate atlas case, for example, includes a real 2 by 2 PNG so that both atlases have
    // something to hold.
    std::vector<Case> cases = {
        {"unknown asset type", R"({"bundles": [{"name": "a.bundle", "assets": ["Assets/x.docx"]}]})", {{"Assets/x.docx", "?"}}, "unknown asset type '.docx'"},
        {"asset in two bundles", R"({"bundles": [{"name": "a.bundle", "assets": ["Assets/T/**"]}, {"name": "b.bundle", "assets": ["Assets/T/x.txt"]}]})",
         {{"Assets/T/x.txt", "x"}}, "asset Assets/T/x.txt is in two bundles: a.bundle and b.bundle"},
        {"duplicate atlas tag", R"({"bundles": [{"name": "a.bundle", "assets": ["Assets/A/Icons.spriteatlas", "Assets/B/Icons.spriteatlas"]}]})",
         {{"Assets/A/Icons.spriteatlas", R"({"folder": "Assets/P"})"}, {"Assets/B/Icons.spriteatlas", R"({"folder": "Assets/P"})"},
          {"Assets/P/p.png", Engine::PngCodec::Encode(Engine::Bitmap(2, 2))}},
         "Sprite Atlas不允许文件名重名！Assets/B/Icons.spriteatlas发现重名"},
        {"dependency cycle", R"({"bundles": [{"name": "m.bundle", "assets": ["Assets/M/a.mat"]}, {"name": "s.bundle", "assets": ["Assets/S/a.shader"]}]})",
         {{"Assets/M/a.mat", mat}, {"Assets/S/a.shader", shaderBackRef}}, "bundle dependency cycle: m.bundle -> s.bundle -> m.bundle"},
        {"reference to nothing", R"({"bundles": [{"name": "m.bundle", "assets": ["Assets/M/a.mat"]}]})", {{"Assets/M/a.mat", mat}},
         "refers to Assets/S/a.shader, which no bundle holds"},
        {"unsafe bundle name", R"({"bundles": [{"name": "../up.bundle", "assets": ["Assets/x.txt"]}]})", {{"Assets/x.txt", "x"}}, "must be a relative name"},
        {"bad layout", R"({"bundle": []})", {}, "needs a \"bundles\" list"},
        {"field a component does not have", R"({"bundles": [{"name": "ui.bundle", "assets": ["Assets/UI/p.prefab"]}]})",
         {{"Assets/UI/p.prefab", R"({"name": "Popup", "children": [{"name": "Title", "components": [{"type": "Transform"},
             {"type": "uTweenAlpha", "fields": {"duration": 1, "alpaType": "Graphic"}}]}]})"}},
         "Assets/UI/p.prefab: the uTweenAlpha on Popup/Title has no field \"alpaType\""},
        {"enumeration member that does not exist", R"({"bundles": [{"name": "ui.bundle", "assets": ["Assets/UI/p.prefab"]}]})",
         {{"Assets/UI/p.prefab", R"({"name": "Popup", "components": [{"type": "Transform"},
             {"type": "uTweenController", "fields": {"playOnAwake": true}},
             {"type": "uTweenColor", "fields": {"easeType": "QuadSideways"}}]})"}},
         "sets easeType to \"QuadSideways\", which is no member of EaseType"},
        {"mesh index outside its vertices", R"({"bundles": [{"name": "props.bundle", "assets": ["Assets/P/rock.mesh"]}]})",
         {{"Assets/P/rock.mesh", R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 3]})"}},
         "Assets/P/rock.mesh: \"triangles\" index 2 (3) is not a vertex: there are 3 positions"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that files of one fault can not cause or hide another.
        TempDir dir;
        WriteContent(dir, c.layout, c.files);
        // Stands in for an earlier build. The checks below need it to be the only thing in the
        // output folder after the failed run.
        dir.Write("out/keep.txt", "previous build");
        auto r = RunQxbundle({"build", dir.Str() + "/content", dir.Str() + "/out", "--seed", "1"}, dir.Str());
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Nothing half-written: the old output stays and no staging folder remains.
        std::vector<std::string> left;
        for (auto& e : fs::directory_iterator(dir.Path())) left.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before the comparison.
        // tool.err and tool.out belong to RunQxbundle, not to the tool.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"content", "out", "tool.err", "tool.out"}));
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir.Path() / "out")) out.push_back(e.path().filename().string());
        EXPECT_EQ(out, std::vector<std::string>{"keep.txt"});
    }
}

// Each pattern kind names exactly its assets, also among folders that share a prefix.
TEST(QxbundleCli, LayoutPatternsNameTheirAssets) {
    TempDir dir;
    // Assets/Tx and Assets/T.txt both begin with the text "Assets/T", so a pattern matched by
    // plain prefix would wrongly take them in.
    const std::vector<std::string> files{"Assets/T/a.txt", "Assets/T/b.txt", "Assets/T/sub/c.txt", "Assets/T/sub/deep/d.txt",
                                         "Assets/Tx/e.txt", "Assets/T.txt", "Assets/U/f.txt"};
    struct Case {
        std::string pattern;
        std::vector<std::string> named;  // empty: a warning
    };
    // One star stops at the folder itself and two stars go down through all levels. A plain path
    // must be a file: "Assets/T" is a folder, so it names nothing and gives a warning like a
    // folder that is missing.
    for (const Case& c : std::vector<Case>{{"Assets/T/*", {"Assets/T/a.txt", "Assets/T/b.txt"}},
                                           {"Assets/T/**", {"Assets/T/a.txt", "Assets/T/b.txt", "Assets/T/sub/c.txt", "Assets/T/sub/deep/d.txt"}},
                                           {"Assets/T/sub/*", {"Assets/T/sub/c.txt"}},
                                           {"Assets/T.txt", {"Assets/T.txt"}},
                                           {"Assets/T", {}},
                                           {"Assets/Missing/**", {}}}) {
        std::vector<std::pair<std::string, std::string>> content;
        for (auto& f : files) content.push_back({f, "x"});
        // The asset files are the same in every round; only the pattern in bundles.json differs,
        // so one folder can serve all cases.
        WriteContent(dir, R"({"bundles": [{"name": "t.bundle", "assets": [")" + c.pattern + R"("]}]})", content);
        auto layout = QXTools::ContentLayout::Load(dir.Path() / "content");
        std::vector<std::string> named;
        for (auto& [asset, bundle] : layout.Assignments()) named.push_back(asset);
        EXPECT_EQ(named, c.named) << c.pattern;
        // A pattern that names nothing is not an error: loading succeeds with exactly one warning,
        // and a pattern that matches gives none.
        EXPECT_EQ(layout.Warnings().size(), c.named.empty() ? 1u : 0u) << c.pattern;
    }
}

// An asset is named by where it lies in the content folder, also when it is a link to a
// file elsewhere.
TEST(QxbundleCli, ALinkedAssetIsNamedByItsPlace) {
    TempDir dir;
    WriteContent(dir, R"({"bundles": [{"name": "t.bundle", "assets": ["Assets/T/*"]}]})", {{"Assets/T/a.txt", "a"}});
    dir.Write("shared/b.txt", "b");
    // The target lies outside the content folder. Resolving the link before naming the asset would
    // give a path under shared instead of Assets/T/b.txt.
    fs::create_symlink(dir.Path() / "shared/b.txt", dir.Path() / "content/Assets/T/b.txt");
    EXPECT_EQ(QXTools::ContentLayout::ListAssets(dir.Path() / "content"), (std::vector<std::string>{"Assets/T/a.txt", "Assets/T/b.txt"}));
}

TEST(QxbundleCli, InspectionPrintsTabSeparatedLines) {
    TempDir dir;
    WriteContent(dir, R"({"bundles": [{"name": "t.bundle", "assets": ["Assets/T/*"]}]})", {{"Assets/T/a.txt", "hello"}, {"Assets/T/b.lua", "return 1"}});
    auto r = RunQxbundle({"build", dir.Str() + "/content", dir.Str() + "/out", "--seed", "3", "--content-line", "release"}, dir.Str());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto list = RunQxbundle({"list", dir.Str() + "/out/package/StreamingAssets/AssetBundles/t.bundle"}, dir.Str());
    EXPECT_EQ(list.exitCode, 0);
    // Pins the whole output, since scripts may split it at the tabs. Both size columns equal the
    // length of the text: 5 for "hello" and 8 for "return 1".
    EXPECT_EQ(list.out, "TextAsset\tAssets/T/a.txt\t5\t5\nTextAsset\tAssets/T/b.lua\t8\t8\n");
    auto manifest = RunQxbundle({"manifest", dir.Str() + "/out/server/Ravenhold/release/Android/MasterManifest"}, dir.Str());
    EXPECT_EQ(manifest.exitCode, 0);
    // One line for each bundle, so counting line ends counts bundles; the layout names one and the
    // build adds two.
    EXPECT_EQ(std::count(manifest.out.begin(), manifest.out.end(), '\n'), 3);  // t, asset_map and the dependency bundle
    EXPECT_NE(manifest.out.find("t.bundle\t"), std::string::npos);
    auto map = RunQxbundle({"map", dir.Str() + "/out/AssetBundles_encrypted/AssetBundleMD5"}, dir.Str());
    EXPECT_EQ(map.exitCode, 0);
    EXPECT_NE(map.out.find("t.bundle\t"), std::string::npos);
    // The layout file exists and is readable but is not a manifest, so this reaches the format
    // check and not a missing file error.
    auto bad = RunQxbundle({"manifest", dir.Str() + "/content/bundles.json"}, dir.Str());
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("not a readable bundle manifest"), std::string::npos);
}

TEST(QxbundleCli, SignedBuildWritesAStatementThatVerifyChecks) {
    TempDir dir;
    WriteContent(dir, R"({"bundles": [{"name": "t.bundle", "assets": ["Assets/T/*"]}]})", {{"Assets/T/a.txt", "hello"}});
    ASSERT_EQ(RunQxbundle({"keygen", dir.Str() + "/k"}, dir.Str()).exitCode, 0);
    const std::string out = dir.Str() + "/out";
    // A key without what the statement needs is refused before anything is written.
    auto missing = RunQxbundle({"build", dir.Str() + "/content", out, "--key", dir.Str() + "/k", "--serial", "4"}, dir.Str());
    // The serial is given and the patch version is not, so the message must name the option that
    // is absent.
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.err.find("needs --patch-version"), std::string::npos) << missing.err;
    auto r = RunQxbundle({"build", dir.Str() + "/content", out, "--seed", "3", "--content-line", "release", "--key", dir.Str() + "/k",
                          "--patch-version", "12", "--serial", "4", "--platform", "IOS"},
                         dir.Str());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string server = out + "/server/Ravenhold/release/IOS";
    std::string document;
    {
        std::ifstream in(server + "/MasterManifest.sig", std::ios::binary);
        document.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A match at position 0 pins the opening lines with their order and line ends. The values come
    // from the options of the build above, while the project name is not among them.
    EXPECT_EQ(document.rfind("QX-Release-Statement: 1\nProject: Ravenhold\nFolder: release\nPlatform: IOS\nPatch-Version: 12\nSerial: 4\n", 0), 0u)
        << document;

    auto ok = RunQxbundle({"verify", out, "--pubkey", dir.Str() + "/k.pub"}, dir.Str());
    EXPECT_EQ(ok.exitCode, 0) << ok.out << ok.err;
    EXPECT_NE(ok.out.find("patch version 12, serial 4"), std::string::npos) << ok.out;
    EXPECT_NE(ok.out.find("OK: signature verifies"), std::string::npos) << ok.out;

    struct Case {
        const char* what;
        // The actions capture by reference and run only when the loop calls them, after a new
        // build. The second alters a copy of the statement: the first "12" in it is the patch
        // version, which becomes 13 while the signature stays as it was.
        std::function<void()> spoil;
        std::string message;
    } cases[] = {
        {"changed manifest", [&] { dir.Write("out/server/Ravenhold/release/IOS/MasterManifest", "other bytes"); }, "bytes, the statement says"},
        {"changed statement", [&] { dir.Write("out/server/Ravenhold/release/IOS/MasterManifest.sig", std::string(document).replace(document.find("12"), 2, "13")); },
         "does not verify"},
        {"statement in another folder",
         [&] {
             // Moves an intact, correctly signed release from release to debug. Its bytes still
             // match, so only the comparison of the folder named in the statement with the one it
             // lies in can refuse it.
             fs::create_directories(dir.Path() / "out/server/Ravenhold/debug/IOS");
             fs::copy(server, dir.Path() / "out/server/Ravenhold/debug/IOS", fs::copy_options::recursive);
             fs::remove_all(server);
         },
         "names /Ravenhold/release/IOS/ but lies in"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a newly built, valid output, so damage done by the case before
        // does not carry over. The options repeat those of the first signed build.
        ASSERT_EQ(RunQxbundle({"build", dir.Str() + "/content", out, "--seed", "3", "--content-line", "release", "--key", dir.Str() + "/k",
                               "--patch-version", "12", "--serial", "4", "--platform", "IOS"},
                              dir.Str())
                      .exitCode,
                  0);
        c.spoil();
        auto bad = RunQxbundle({"verify", out, "--pubkey", dir.Str() + "/k.pub"}, dir.Str());
        EXPECT_NE(bad.exitCode, 0);
        // Faults found by verify are looked for in the standard output, next to its OK lines,
        // whereas the failed builds above report on the error stream.
        EXPECT_NE(bad.out.find(c.message), std::string::npos) << bad.out;
    }
    auto otherKey = RunQxbundle({"verify", server + "/MasterManifest.sig", "--pubkey", std::string(64, 'a')}, dir.Str());
    EXPECT_NE(otherKey.exitCode, 0);
}

TEST(QxbundleCli, KeygenNeverOverwritesAKey) {
    TempDir dir;
    auto first = RunQxbundle({"keygen", dir.Str() + "/k"}, dir.Str());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out.size(), 65u);
    // Masks the mode of the private key file with the one bit under test: other users must have no
    // read permission.
    EXPECT_EQ((fs::status(dir.Path() / "k").permissions() & fs::perms::others_read), fs::perms::none);
    // The same path again, now that the key exists. The tool must refuse instead of replacing it,
    // since a lost private key can not be recovered from its public half.
    auto second = RunQxbundle({"keygen", dir.Str() + "/k"}, dir.Str());
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.err.find("never overwritten"), std::string::npos);
}

}  // namespace
