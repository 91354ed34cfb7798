#pragma once
// The settings store: integers, floats and strings by key, kept on disk in one SQLite
// file. Writes stay in memory until Save(); Save writes them in one transaction, so a
// kill at any instant leaves either the state of the last Save or the one before.
// A corrupt or unreadable file is reported in the log and replaced by an empty store.
// Main thread only.
#include <string>

namespace Engine {

class SettingsStore {
public:
    // A value stored under another type reads as the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes every change since the last Save in one transaction. False (with a log
    // line) when the file cannot be written; the changes stay pending for the next Save.
    static bool Save();

    // Opens the store file (created when missing) and reads it; an empty name opens a
    // store that lives in memory only. Any open store is saved and closed first.
    static void Open(const std::string& file);
    // Saves pending changes and closes the file, leaving an empty in-memory store.
    static void Close();

    // The file in use; empty for an in-memory store.
    static std::string FilePath();
};

}  // namespace Engine
