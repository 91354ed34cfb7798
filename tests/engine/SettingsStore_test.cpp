/*
 * Checks the settings store through its public calls: values kept across a reopen with their
 * types, writes held back until Save or Close, damaged files, a path that cannot be created, and a
 * process killed while saving. The store is reached through static calls and so is shared by the
 * whole process; each fixture test opens it on a path in its own temporary directory and TearDown
 * closes it. The last two tests go through a Player instead, which keeps the store in its data
 * folder, or in memory when it has none.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Player.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // Only works out the path. Each test calls Open itself, so a test can first put something else
    // at that path.
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        file = (dir.Path() / "settings.sqlite").string();
    }
    // The store outlives the fixture object, so without this one test's values would still be open
    // in the next. TearDown runs before the members are destroyed, so the file is closed before
    // dir goes.
    void TearDown() override { SettingsStore::Close(); }
    // Close also saves what is pending, so a value found after Reopen does not prove that an
    // earlier Save wrote it; OnDisk is the check for that.
    void Reopen() {
        SettingsStore::Close();
        SettingsStore::Open(file);
    }
    // What is on disk, read through a connection of its own.
    bool OnDisk(const std::string& key) {
        sqlite3* db = nullptr;
        // A second connection sees only committed rows, so changes still pending in the store do
        // not show here. Read-only mode also fails on a missing file instead of creating one.
        // EXPECT is used because ASSERT cannot return from a function that yields a bool.
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM settings WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        bool found = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return found;
    }
    QXTest::TempDir dir;
    std::string file;
    LogCapture log;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopenWithTheirTypes) {
    SettingsStore::Open(file);
    SettingsStore::SetInt("int", -42);
    SettingsStore::SetFloat("float", 0.125f);
    // The length is given because the value holds a zero byte: "zh " is 3 bytes, the UTF-8
    // character 3 more, then the zero and "tai", 10 in all. Passing it through a C string anywhere
    // would cut it to 6 bytes.
    SettingsStore::SetString("string", std::string("zh \xE4\xB8\xAD\0tail", 10));
    SettingsStore::SetString("empty", "");
    ASSERT_TRUE(SettingsStore::Save());
    Reopen();
    EXPECT_EQ(SettingsStore::GetInt("int"), -42);
    // 0.125 is a power of two and exact in binary, so a plain equality check is right here.
    EXPECT_EQ(SettingsStore::GetFloat("float"), 0.125f);
    EXPECT_EQ(SettingsStore::GetString("string"), std::string("zh \xE4\xB8\xAD\0tail", 10));
    EXPECT_TRUE(SettingsStore::HasKey("empty"));
    EXPECT_EQ(SettingsStore::GetString("empty", "x"), "");
    // Missing keys and keys of another type read as the default.
    struct Case { const char* key; int intDef; float floatDef; const char* strDef; };
    for (auto c : {Case{"missing", 7, 1.5f, "d"}, Case{"string", 7, 1.5f, "d"}}) {
        EXPECT_EQ(SettingsStore::GetInt(c.key, c.intDef), c.intDef) << c.key;
        EXPECT_EQ(SettingsStore::GetFloat(c.key, c.floatDef), c.floatDef) << c.key;
    }
    EXPECT_EQ(SettingsStore::GetString("int", "d"), "d");
    // Number types are not converted into each other: the stored 0.125f does not read as the
    // integer 0 but gives the default 3.
    EXPECT_EQ(SettingsStore::GetInt("float", 3), 3);
    EXPECT_FALSE(SettingsStore::HasKey("missing"));
}

TEST_F(SettingsStoreTest, WritesReachTheFileOnlyOnSave) {
    SettingsStore::Open(file);
    SettingsStore::SetInt("a", 1);
    EXPECT_EQ(SettingsStore::GetInt("a"), 1);
    // OnDisk opens without creating, so this also shows that Open has already made the file, just
    // without the key.
    EXPECT_FALSE(OnDisk("a"));
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_TRUE(OnDisk("a"));
    // A delete is held back like a write: the store stops reporting the key at once, while the row
    // stays in the file until the next Save.
    SettingsStore::DeleteKey("a");
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    EXPECT_TRUE(OnDisk("a"));
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_FALSE(OnDisk("a"));
}

TEST_F(SettingsStoreTest, DeleteAllThenSetKeepsOnlyTheNewKeys) {
    SettingsStore::Open(file);
    SettingsStore::SetInt("old1", 1);
    SettingsStore::SetString("old2", "x");
    ASSERT_TRUE(SettingsStore::Save());
    // The clear and the later set go out in the same Save and must keep their order. Clearing last
    // would lose "new" too, and dropping the clear would bring old1 and old2 back after the
    // reopen.
    SettingsStore::DeleteAll();
    SettingsStore::SetInt("new", 2);
    EXPECT_FALSE(SettingsStore::HasKey("old1"));
    ASSERT_TRUE(SettingsStore::Save());
    Reopen();
    EXPECT_FALSE(SettingsStore::HasKey("old1"));
    EXPECT_FALSE(SettingsStore::HasKey("old2"));
    EXPECT_EQ(SettingsStore::GetInt("new"), 2);
}

TEST_F(SettingsStoreTest, CloseSavesPendingWrites) {
    SettingsStore::Open(file);
    SettingsStore::SetInt("k", 5);
    SettingsStore::Close();
    // With no store open, a lookup answers false instead of failing.
    EXPECT_FALSE(SettingsStore::HasKey("k"));
    SettingsStore::Open(file);
    EXPECT_EQ(SettingsStore::GetInt("k"), 5);
}

TEST_F(SettingsStoreTest, UnreadableFileIsReportedAndReplacedByAnEmptyStore) {
    // A real store to cut short.
    SettingsStore::Open(file);
    // 500 values of 200 bytes come to about 100,000 bytes, so the file is well over the 8192 bytes
    // needed below and half of it is still a sizeable piece.
    for (int i = 0; i < 500; ++i) SettingsStore::SetString("key" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::Close();
    std::string valid;
    {
        std::ifstream in(file, std::ios::binary);
        valid.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(valid.size(), 8192u);
    std::string badPage = valid;
    // The first 4096 bytes, SQLite's header among them, stay valid, so this damage shows only to
    // code that reads beyond the start of the file.
    for (size_t i = 4096; i < 8192; ++i) badPage[i] = static_cast<char>(0xA5);
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"text", "this is not a settings store at all, just some text that is long enough......"},
        {"header only", valid.substr(0, 100)},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"overwritten page", badPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner scope closes the stream, so all bytes are in the file before Open reads
            // it.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        log.Clear();
        SettingsStore::Open(file);
        EXPECT_TRUE(log.Contains("is unreadable")) << c.name;
        // The path is still reported, so the replacement is a store on disk and not the in-memory
        // fallback, which reports an empty path.
        EXPECT_EQ(SettingsStore::FilePath(), file);
        EXPECT_FALSE(SettingsStore::HasKey("key1"));
        SettingsStore::SetInt("after", 9);
        EXPECT_TRUE(SettingsStore::Save());
        Reopen();
        EXPECT_EQ(SettingsStore::GetInt("after"), 9);
        // The log was cleared before the first Open, so the count spans both opens: one report for
        // the damaged file and none for its replacement.
        EXPECT_EQ(log.Count("is unreadable"), 1u);
        SettingsStore::Close();
    }
}

TEST_F(SettingsStoreTest, StoreThatCannotBeCreatedRunsInMemory) {
    // Makes the settings path itself a directory with something in it, so no database can be
    // opened there and a plain remove cannot clear the way. The last check makes sure the content
    // was left alone.
    fs::create_directories(fs::path(file) / "occupied");
    SettingsStore::Open(file);
    EXPECT_TRUE(log.Contains("kept in memory only"));
    EXPECT_EQ(SettingsStore::FilePath(), "");
    SettingsStore::SetInt("k", 1);
    // Save reports success in memory mode, so callers need not treat a store without a file as an
    // error.
    EXPECT_TRUE(SettingsStore::Save());
    EXPECT_EQ(SettingsStore::GetInt("k"), 1);
    EXPECT_TRUE(fs::is_directory(fs::path(file) / "occupied"));
}

// One generation of the state: every key carries the generation, and the marker key of
// the previous generation is gone.
void WriteGeneration(int gen) {
    // A mix of two saves would show as differing k values, a label that does not match them, or
    // the wrong marker, so overwrites, a delete and an insert are all covered.
    for (int k = 0; k < 40; ++k) SettingsStore::SetInt("k" + std::to_string(k), gen);
    SettingsStore::SetString("label", "gen" + std::to_string(gen));
    SettingsStore::DeleteKey("mark" + std::to_string(gen - 1));
    SettingsStore::SetInt("mark" + std::to_string(gen), gen);
}

TEST_F(SettingsStoreTest, KilledSaveLeavesTheOldOrTheNewState) {
    SettingsStore::Open(file);
    WriteGeneration(0);
    ASSERT_TRUE(SettingsStore::Save());
    // SQLite connections must not be carried across a fork, so the parent has the store closed
    // whenever it forks, here and at the end of each round.
    SettingsStore::Close();

    std::mt19937 rng(20261230);
    std::uniform_int_distribution<int> killAfterMicros(0, 15000);
    int lastGen = 0;
    int killedMidSave = 0;
    for (int round = 0; round < 20; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            SettingsStore::Open(file);
            int gen = SettingsStore::GetInt("k0");
            for (int i = 0; i < 1000000; ++i) {
                WriteGeneration(++gen);
                SettingsStore::Save();
                // Tells the parent that saving is under way, so the kill lands among saves.
                if (i == 0 && write(ready[1], "r", 1) != 1) _exit(2);
            }
            // _exit skips destructors and the test framework's shutdown, which in the child would
            // act on things the parent still uses, such as the temporary directory.
            _exit(0);
        }
        // The parent drops its own write end; otherwise read would block for good if the child
        // died before writing, instead of returning 0 and failing the assertion.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Confirms that the signal ended the child, not its own _exit after a failed write or a
        // finished loop.
        ASSERT_TRUE(WIFSIGNALED(status));
        std::error_code ec;
        // SQLite's rollback journal left with content means the kill hit an open transaction. This
        // must be read before Open, which rolls the journal back.
        if (fs::exists(file + "-journal", ec) && fs::file_size(file + "-journal", ec) > 0) ++killedMidSave;

        SettingsStore::Open(file);
        ASSERT_FALSE(log.Contains("unreadable"));
        int gen = SettingsStore::GetInt("k0", -1);
        // The ready byte is sent after a Save has returned, so every round must move on by at
        // least one generation. Starting from 0, twenty rounds give the 20 expected at the end.
        EXPECT_GT(gen, lastGen);
        for (int k = 0; k < 40; ++k) ASSERT_EQ(SettingsStore::GetInt("k" + std::to_string(k), -1), gen) << "round " << round;
        EXPECT_EQ(SettingsStore::GetString("label"), "gen" + std::to_string(gen));
        EXPECT_TRUE(SettingsStore::HasKey("mark" + std::to_string(gen)));
        EXPECT_FALSE(SettingsStore::HasKey("mark" + std::to_string(gen - 1)));
        SettingsStore::Close();
        lastGen = gen;
    }
    EXPECT_GE(lastGen, 20);
    // Recorded rather than asserted, since how many kills land inside a save depends on timing.
    RecordProperty("killedMidSave", killedMidSave);
}

class PlayerSettingsTest : public QXTest::PlayerFixture {};

TEST_F(PlayerSettingsTest, PlayerKeepsSettingsInItsDataFolder) {
    SettingsStore::SetString("Language", "English");
    EXPECT_EQ(SettingsStore::FilePath(), (fs::path(player->Options().persistentDataPath) / "settings.sqlite").string());
    // No Save is called before this, so the restart itself has to carry the value over.
    RestartPlayer();
    EXPECT_EQ(SettingsStore::GetString("Language"), "English");
}

TEST(PlayerSettingsMemoryTest, PlayerWithoutDataFolderKeepsSettingsInMemory) {
    {
        // The block ends the first Player before the second starts, which shows that in-memory
        // settings do not pass from one to the next.
        Player p;
        EXPECT_EQ(SettingsStore::FilePath(), "");
        SettingsStore::SetInt("k", 1);
        EXPECT_TRUE(SettingsStore::Save());
    }
    Player again;
    EXPECT_FALSE(SettingsStore::HasKey("k"));
}

}  // namespace
