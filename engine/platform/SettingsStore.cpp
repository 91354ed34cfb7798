/*
 * Keeps typed settings in a map in memory and mirrors them to a SQLite table. Open loads the table
 * into the map, getters read the map, and setters and deletions change it and note the key as
 * dirty; Save then writes the dirty keys in one transaction. All of this shares the single state
 * behind St(), which has no lock. A null database handle means the store lives in memory, and Save
 * then just drops the change marks.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/core/Debug.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <variant>

namespace Engine {

namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;
enum Kind { KindInt = 0, KindFloat = 1, KindString = 2 };

// Thrown inside this file only: an SQLite call failed; carries its code for the caller.
struct SqlError : std::runtime_error {
    int code;
    SqlError(int c, const std::string& what) : std::runtime_error(what), code(c) {}
};

// Owns one prepared statement and turns SQLite failures into SqlError. When preparing fails,
// SQLite leaves the statement null, so the throwing constructor leaks nothing although the
// destructor does not run. Copying is disabled because two owners would finalize the same
// statement twice.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : m_Db(db) {
        int rc = sqlite3_prepare_v2(db, sql, -1, &m_Stmt, nullptr);
        if (rc != SQLITE_OK) throw SqlError(rc, sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_Stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* Get() { return m_Stmt; }
    // Returns true while there is a row.
    bool Step() {
        int rc = sqlite3_step(m_Stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw SqlError(rc, sqlite3_errmsg(m_Db));
    }
    void Reset() {
        // The reset has to come before the next bind: SQLite refuses to bind to a statement that
        // has been stepped and not reset. Clearing the bindings keeps one key's values from
        // reaching the next.
        sqlite3_reset(m_Stmt);
        sqlite3_clear_bindings(m_Stmt);
    }

private:
    sqlite3* m_Db;
    sqlite3_stmt* m_Stmt = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw SqlError(rc, msg);
    }
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

struct StoreState {
    std::string file;  // empty: memory only
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;
    std::set<std::string> dirty;  // keys set or deleted since the last Save
    bool cleared = false;         // DeleteAll since the last Save
};

StoreState& St() {
    static StoreState* s = new StoreState;  // never destroyed: a Player kept in a static may outlive it at exit
    return *s;
}

void CloseDb() {
    if (St().db) sqlite3_close_v2(St().db);
    St().db = nullptr;
}

// Opens the file, checks it and reads every entry into memory. Throws SqlError.
void OpenAndRead(const std::string& file, std::map<std::string, Value>& out) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // SQLite usually hands out a handle even when opening fails, and it must be closed;
        // closing a null one does nothing. The message is copied first because it belongs to the
        // handle.
        sqlite3_close_v2(db);
        throw SqlError(rc, msg);
    }
    // Stored before the checks below, so that when one of them throws, Open can close the handle
    // through CloseDb.
    St().db = db;
    // Waits up to 2000 ms for another connection's lock before SQLITE_BUSY is reported.
    sqlite3_busy_timeout(db, 2000);
    // A rollback journal with full syncs: a kill or power cut during Save rolls back on the next open.
    Exec(db, "PRAGMA journal_mode=DELETE");
    Exec(db, "PRAGMA synchronous=FULL");
    {
        // Opening does not yet read the content, so damage shows up in statements such as this
        // one. A sound database answers with a single row, "ok"; other text becomes the error
        // message.
        Statement check(db, "PRAGMA quick_check");
        if (!check.Step()) throw SqlError(SQLITE_CORRUPT, "integrity check returned nothing");
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        if (!text || std::string(text) != "ok") throw SqlError(SQLITE_CORRUPT, text ? text : "integrity check failed");
    }
    // A new file stays empty until the first Save creates the table.
    {
        Statement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
        if (!table.Step()) return;
    }
    Statement read(db, "SELECT key, kind, value FROM settings");
    while (read.Step()) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(read.Get(), 0));
        if (!key) continue;
        switch (sqlite3_column_int(read.Get(), 1)) {
            case KindInt: out[key] = sqlite3_column_int(read.Get(), 2); break;
            case KindFloat: out[key] = static_cast<float>(sqlite3_column_double(read.Get(), 2)); break;
            case KindString: {
                auto v = reinterpret_cast<const char*>(sqlite3_column_text(read.Get(), 2));
                // Asked for after sqlite3_column_text, so it is the byte length of that text.
                // Building the string from pointer and length keeps embedded zero bytes.
                int n = sqlite3_column_bytes(read.Get(), 2);
                out[key] = std::string(v ? v : "", static_cast<size_t>(n));
                break;
            }
            default: break;  // a kind written by a newer build: skipped, kept on disk
        }
    }
}

void RemoveStoreFiles(const std::string& file) {
    std::error_code ec;
    // The empty suffix is the database itself. Its side files go too, since a leftover journal
    // could be rolled back into the new database. Files that do not exist are no error here.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(file + suffix, ec);
}

void MarkDirty(const std::string& key) { St().dirty.insert(key); }

template <class T>
T GetAs(const std::string& key, const T& def) {
    // The stored type must match exactly: an int 3 read with GetFloat gives the default, not 3.0.
    auto it = St().values.find(key);
    if (it == St().values.end()) return def;
    if (auto v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void SetValue(const std::string& key, Value v) {
    St().values[key] = std::move(v);
    MarkDirty(key);
}

}  // namespace

int SettingsStore::GetInt(const std::string& key, int defaultValue) { return GetAs<int>(key, defaultValue); }
void SettingsStore::SetInt(const std::string& key, int value) { SetValue(key, value); }
float SettingsStore::GetFloat(const std::string& key, float defaultValue) { return GetAs<float>(key, defaultValue); }
void SettingsStore::SetFloat(const std::string& key, float value) { SetValue(key, value); }
std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    return GetAs<std::string>(key, defaultValue);
}
void SettingsStore::SetString(const std::string& key, const std::string& value) { SetValue(key, value); }

bool SettingsStore::HasKey(const std::string& key) { return St().values.count(key) != 0; }

void SettingsStore::DeleteKey(const std::string& key) {
    // A key that is not in the map leaves no mark, so the next Save has nothing to do for it.
    if (St().values.erase(key)) MarkDirty(key);
}

void SettingsStore::DeleteAll() {
    St().values.clear();
    // Older marks can go because Save empties the table when cleared is set. Keys set after this
    // call are marked again and written after that DELETE, so DeleteAll followed by SetInt("a", 1)
    // leaves just "a".
    St().dirty.clear();
    St().cleared = true;
}

bool SettingsStore::Save() {
    auto& s = St();
    if (!s.db) {
        // Memory only: nothing to write.
        s.dirty.clear();
        s.cleared = false;
        return true;
    }
    // Both conditions are needed: after a bare DeleteAll there are no dirty keys, yet the table
    // still has to be emptied.
    if (s.dirty.empty() && !s.cleared) return true;
    try {
        // IMMEDIATE takes the write lock at once, so a busy file fails here and not halfway
        // through the changes.
        Exec(s.db, "BEGIN IMMEDIATE");
        try {
            // Must come before the two statements are prepared, as preparing against a missing
            // table fails.
            Exec(s.db, kCreateTable);
            if (s.cleared) Exec(s.db, "DELETE FROM settings");
            Statement put(s.db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
            Statement del(s.db, "DELETE FROM settings WHERE key = ?1");
            for (const auto& key : s.dirty) {
                auto it = s.values.find(key);
                // A dirty key without a value was deleted since the last Save, so its row is
                // removed.
                if (it == s.values.end()) {
                    sqlite3_bind_text(del.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                    del.Step();
                    del.Reset();
                    continue;
                }
                sqlite3_bind_text(put.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                if (auto i = std::get_if<int>(&it->second)) {
                    sqlite3_bind_int(put.Get(), 2, KindInt);
                    sqlite3_bind_int(put.Get(), 3, *i);
                } else if (auto f = std::get_if<float>(&it->second)) {
                    sqlite3_bind_int(put.Get(), 2, KindFloat);
                    sqlite3_bind_double(put.Get(), 3, *f);
                } else {
                    const auto& str = std::get<std::string>(it->second);
                    sqlite3_bind_int(put.Get(), 2, KindString);
                    sqlite3_bind_text(put.Get(), 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
                }
                put.Step();
                put.Reset();
            }
            Exec(s.db, "COMMIT");
        } catch (...) {
            // Stack unwinding has already finalized put and del here. The dirty keys and the
            // cleared flag stay as they were, so the next Save tries the same changes again.
            sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const SqlError& e) {
        Debug::LogError("SettingsStore: could not save " + s.file + ": " + e.what());
        return false;
    }
    s.dirty.clear();
    s.cleared = false;
    return true;
}

void SettingsStore::Open(const std::string& file) {
    if (St().db) Close();
    auto& s = St();
    s = StoreState{};
    s.file = file;
    if (file.empty()) return;
    std::error_code ec;
    if (fs::path(file).has_parent_path()) fs::create_directories(fs::path(file).parent_path(), ec);
    try {
        OpenAndRead(file, s.values);
        return;
    } catch (const SqlError& e) {
        // The handle is closed before the files are removed, and the map is emptied because
        // reading may have stopped halfway through the rows.
        CloseDb();
        s.values.clear();
        if (e.code == SQLITE_BUSY || e.code == SQLITE_LOCKED) {
            // Another process holds the file: never destroy it, run from memory this time.
            Debug::LogError("SettingsStore: " + file + " is in use (" + e.what() + "); settings are kept in memory only");
            s.file.clear();
            return;
        }
        Debug::LogError("SettingsStore: " + file + " is unreadable (" + e.what() + "); it is replaced by an empty store");
    }
    RemoveStoreFiles(file);
    try {
        OpenAndRead(file, s.values);
    } catch (const SqlError& e) {
        CloseDb();
        s.values.clear();
        // An empty name together with the null handle makes this a memory store, which FilePath
        // then reports.
        s.file.clear();
        Debug::LogError("SettingsStore: cannot create " + file + " (" + e.what() + "); settings are kept in memory only");
    }
}

void SettingsStore::Close() {
    // Has to run first, while the handle is still there; without it Save would discard the marks
    // as for a memory store.
    Save();
    CloseDb();
    St() = StoreState{};
}

std::string SettingsStore::FilePath() { return St().file; }

}  // namespace Engine
