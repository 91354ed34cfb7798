/*
 * Exercises the file helper against real folders in the test's data directory. Each test starts
 * from the same small tree, which mixes plain files, a .meta file and .svn folders at two depths,
 * and adds what it needs. Listings are compared sorted where order is not the point, and by
 * position where a parent must come before its children. The copy tests also check that failures
 * are both thrown and logged.
 */
#include "engine/platform/Application.h"
#include "framework/runtime/FileHelper.h"
#include "support/PlayerFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Tavlen::FileHelper;

// Takes a copy, so the caller's list keeps its order for later position checks. Sorting is needed
// because the file system gives directory entries in no fixed order.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class FileHelperTest : public QXTest::PlayerFixture {
protected:
    // root/a.txt root/a.txt.meta root/b.png root/sub/c.txt root/sub/.svn/x root/.svn/y root/sub/deep/d.txt root/keep.svn/e
    void SetUp() override {
        PlayerFixture::SetUp();
        root = (data.Path() / "root").string();
        // Each file's content is its own path below root, which lets the copy test recognise a
        // file by its text.
        for (const char* f : {"a.txt", "a.txt.meta", "b.png", "sub/c.txt", "sub/.svn/x", ".svn/y", "sub/deep/d.txt", "keep.svn/e"})
            data.Write(std::string("root/") + f, f);
    }
    std::string P(const std::string& rel) const { return (fs::path(root) / rel).string(); }
    std::string root;
};

TEST_F(FileHelperTest, ScanAllFileIsDepthFirstAndSkipsExcludedFolderNamesAtAnyDepth) {
    auto all = FileHelper::ScanAllFile(root, ".svn");
    // Six of the eight files remain. keep.svn/e is among them because a folder is skipped only
    // when its whole name equals the excluded one, not when it merely ends with it.
    EXPECT_EQ(Sorted(all), Sorted({P("a.txt"), P("a.txt.meta"), P("b.png"), P("sub/c.txt"), P("sub/deep/d.txt"), P("keep.svn/e")}));
    // a directory's own files come before anything of its subdirectories
    auto pos = [&](const std::string& p) { return std::find(all.begin(), all.end(), p) - all.begin(); };
    // A path missing from the list would get the position all.size() and pass as coming later; the
    // full comparison above rules that out.
    for (const char* top : {"a.txt", "a.txt.meta", "b.png"})
        for (const char* below : {"sub/c.txt", "sub/deep/d.txt", "keep.svn/e"}) EXPECT_LT(pos(P(top)), pos(P(below)));
    EXPECT_LT(pos(P("sub/c.txt")), pos(P("sub/deep/d.txt")));

    // Without an excluded name all eight files are listed, those in .svn folders included.
    auto everything = FileHelper::ScanAllFile(root);
    EXPECT_EQ(everything.size(), 8u);
    EXPECT_THROW(FileHelper::ScanAllFile(P("missing")), fs::filesystem_error);
}

TEST_F(FileHelperTest, TheExcludedFolderNameIsMatchedExactlyWithItsCase) {
    // This folder sits beside the existing sub/.svn, so the test needs a file system that tells
    // upper and lower case apart.
    data.Write("root/sub/.SVN/z", "z");
    data.Write("root/Sub2/.Svn/w", "w");
    struct Case {
        const char* exclude;
        // Whether the files under .SVN, .Svn and .svn, in that order, are expected in the list.
        // Each row has one false, for the spelling it excludes.
        bool listsUpper, listsMixed, listsLower;
    };
    for (Case c : {Case{".svn", true, true, false}, Case{".SVN", false, true, true}, Case{".Svn", true, false, true}}) {
        auto all = FileHelper::ScanAllFile(root, c.exclude);
        auto has = [&](const std::string& rel) { return std::find(all.begin(), all.end(), P(rel)) != all.end(); };
        EXPECT_EQ(has("sub/.SVN/z"), c.listsUpper) << c.exclude;
        EXPECT_EQ(has("Sub2/.Svn/w"), c.listsMixed) << c.exclude;
        EXPECT_EQ(has("sub/.svn/x"), c.listsLower) << c.exclude;
        EXPECT_TRUE(has("a.txt")) << c.exclude;
    }
}

TEST_F(FileHelperTest, ScanAllFilePathListsOwnFilesOrFiltersOnePath) {
    data.Write("flat/a.txt", "");
    data.Write("flat/a.txt.meta", "");
    fs::create_directories(data.Path() / "flat" / "subdir");
    // For a directory the suffix filters nothing: a.txt is listed even with .png. The .meta file
    // and the subfolder are left out each time.
    for (const std::string suffix : {"", ".png", ".txt"}) {
        std::vector<std::string> ret;
        FileHelper::ScanAllFilePath((data.Path() / "flat").string(), ret, suffix);
        EXPECT_EQ(ret, std::vector<std::string>{(data.Path() / "flat" / "a.txt").string()}) << suffix;
    }
    struct Case {
        std::string path, suffix;
        bool listed;
    };
    // For a single path the suffix does count: b.png is refused for .jpg and taken for .png or an
    // empty suffix. A .meta path is refused even when the suffix is empty.
    const std::vector<Case> cases{
        {P("b.png"), ".jpg", false}, {P("b.png"), "", true}, {P("b.png"), ".png", true},
        {P("a.txt.meta"), "", false}, {P("never/was.png"), "", true},  // not a directory: taken as a path
    };
    for (const auto& c : cases) {
        std::vector<std::string> ret;
        FileHelper::ScanAllFilePath(c.path, ret, c.suffix);
        EXPECT_EQ(ret.size(), c.listed ? 1u : 0u) << c.path << " " << c.suffix;
    }
}

TEST_F(FileHelperTest, ScanAllDirectoryIsPreOrderWithProjectFolderAsAssets) {
    std::vector<std::string> ret;
    FileHelper::ScanAllDirectory(root, ret);
    EXPECT_EQ(ret.front(), root);
    // The starting folder is part of the result, and .svn folders are not skipped here.
    EXPECT_EQ(Sorted(ret), Sorted({root, P("sub"), P("sub/.svn"), P("sub/deep"), P(".svn"), P("keep.svn")}));
    auto pos = [&](const std::string& p) { return std::find(ret.begin(), ret.end(), p) - ret.begin(); };
    // Either child may follow sub directly, as their order is up to the file system. What matters
    // is that no folder from outside sub comes in between.
    EXPECT_EQ(pos(P("sub")) + 1 == pos(P("sub/.svn")) || pos(P("sub")) + 1 == pos(P("sub/deep")), true);

    package.Write("Art/Icons/i.png", "");
    ret.clear();
    // Folders below the data path come back relative to the project, starting with Assets, instead
    // of as full paths.
    FileHelper::ScanAllDirectory(Engine::Application::DataPath() + "/Art", ret);
    EXPECT_EQ(ret, (std::vector<std::string>{"Assets/Art", "Assets/Art/Icons"}));
    ret.clear();
    // A path to a file gives an empty list and no exception.
    FileHelper::ScanAllDirectory(P("a.txt"), ret);
    EXPECT_TRUE(ret.empty());
}

TEST_F(FileHelperTest, CopyFolderCopiesTheTreeAndFailsOnExistingFilesWithoutOverwrite) {
    std::string dst = (data.Path() / "copy").string();
    FileHelper::CopyFolder(root, dst, false);
    // The copy includes .meta files and .svn folders, so the count equals that of the source.
    EXPECT_EQ(Sorted(FileHelper::ScanAllFile(dst)).size(), 8u);
    std::ifstream in(dst + "/sub/deep/d.txt");
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "sub/deep/d.txt");

    data.Write("root/a.txt", "changed");
    EXPECT_THROW(FileHelper::CopyFolder(root, dst, false), fs::filesystem_error);
    EXPECT_EQ(log->Count("a.txt"), 1u);
    // The same copy that just failed goes through with overwriting on, and a.txt gets its new
    // text.
    FileHelper::CopyFolder(root, dst, true);
    std::ifstream again(dst + "/a.txt");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), "changed");

    // Emptied so that the count below covers only the line logged for the missing source.
    log->Clear();
    EXPECT_THROW(FileHelper::CopyFolder(P("missing"), dst, true), fs::filesystem_error);
    EXPECT_EQ(log->Lines().size(), 1u);
}

TEST_F(FileHelperTest, CreateFilePathDirectoryMakesTheFolderOfAFilePath) {
    // The last separator is a backslash on purpose: the folder part must be found with it as well.
    std::string file = (data.Path() / "made" / "deeper").string() + "\\name.bundle";
    FileHelper::CreateFilePathDirectory(file);
    EXPECT_TRUE(fs::is_directory(data.Path() / "made" / "deeper"));
    EXPECT_FALSE(fs::exists(data.Path() / "made" / "deeper" / "name.bundle"));
    FileHelper::CreateFilePathDirectory(root);  // an existing directory: nothing to do
    // A name with no separator has no folder part to create, and this is reported by an exception.
    EXPECT_THROW(FileHelper::CreateFilePathDirectory("plainname"), std::out_of_range);
}

}  // namespace
