/*
 * Lists, scans and copies directory trees on top of std::filesystem. The recursive walks share
 * Entries, which reads one directory completely before anything descends, so no directory iterator
 * stays open during recursion. getFileName, getDirectory and CopyFolder let file-system errors
 * reach the caller, while ScanAllFilePath and ScanAllDirectory keep quiet about a directory they
 * can't read.
 */
#include "framework/runtime/FileHelper.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace Tavlen {

namespace fs = std::filesystem;

namespace {

std::string Joined(const std::string& dir, const fs::path& name) { return (fs::path(dir) / name).string(); }

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Builds the result in a second string, so inserted text is not searched again: replacing "a" with
// "aa" in "aba" gives "aabaa" and ends.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // An empty search text would match without moving start forward, and the loop below would not
    // end.
    if (from.empty()) return;
    std::string out;
    size_t start = 0;
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, start)) {
        out.append(s, start, pos - start).append(to);
        start = pos + from.size();
    }
    out.append(s, start, std::string::npos);
    s = std::move(out);
}

// Entries of one directory in listing order; `directories` picks subdirectories or files.
std::vector<fs::path> Entries(const std::string& path, bool directories) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(path)) {
        // With an error code, a failed status query counts as false instead of throwing. A
        // dangling symbolic link therefore appears in neither the file list nor the directory
        // list.
        std::error_code ec;
        bool isDir = entry.is_directory(ec);
        if (directories ? isDir : (!isDir && entry.exists(ec))) out.push_back(entry.path().filename());
    }
    return out;
}

void CopyTree(const std::string& src, const std::string& dst, bool overwrite) {
    if (!fs::is_directory(dst)) fs::create_directories(dst);
    // With copy_options::none, copy_file reports an error when the target exists, so without
    // overwrite the first file already present ends the copy with an exception.
    auto option = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    for (const auto& name : Entries(src, false)) fs::copy_file(fs::path(src) / name, dst + "/" + name.string(), option);
    for (const auto& name : Entries(src, true)) CopyTree((fs::path(src) / name).string(), dst + "/" + name.string(), overwrite);
}

}  // namespace

void FileHelper::getFileName(const std::string& path, std::vector<std::string>& ret) {
    for (const auto& name : Entries(path, false)) ret.push_back(Joined(path, name));
}

void FileHelper::getDirectory(const std::string& path, const std::optional<std::string>& excludeDir, std::vector<std::string>& ret) {
    getFileName(path, ret);
    for (const auto& name : Entries(path, true)) {
        // The bare name is compared at every depth: excluding "Temp" drops both a/Temp and
        // a/b/Temp with all they hold. The starting path itself is not tested.
        if (excludeDir && name.string() == *excludeDir) continue;
        getDirectory(Joined(path, name), excludeDir, ret);
    }
}

std::vector<std::string> FileHelper::ScanAllFile(const std::string& path, const std::optional<std::string>& excludeDir) {
    std::vector<std::string> ret;
    getDirectory(path, excludeDir, ret);
    return ret;
}

void FileHelper::ScanAllFilePath(const std::string& path, std::vector<std::string>& ret, const std::string& suffix) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::vector<fs::path> files;
        try {
            files = Entries(path, false);
        } catch (const fs::filesystem_error&) {
            return;  // an unreadable directory holds nothing to list
        }
        // Each name goes through the file branch below, so ".meta" files are dropped from a
        // directory's list too.
        for (const auto& name : files) ScanAllFilePath(Joined(path, name), ret, "");
        return;
    }
    if (EndsWith(path, ".meta")) return;
    if (suffix.empty() || EndsWith(path, suffix)) ret.push_back(path);
}

void FileHelper::ScanAllDirectory(const std::string& path, std::vector<std::string>& ret) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return;
    std::string shown = path;
    std::replace(shown.begin(), shown.end(), '\\', '/');
    // Separators are unified first, so that a data path written with "/" is found. With the data
    // path D:/Game/Assets, D:\Game\Assets\UI is listed as Assets/UI. Only the listed text changes;
    // the recursion goes on with the original path.
    ReplaceAll(shown, Engine::Application::DataPath(), "Assets");
    ret.push_back(shown);
    std::vector<fs::path> dirs;
    try {
        dirs = Entries(path, true);
    } catch (const fs::filesystem_error&) {
        return;
    }
    for (const auto& name : dirs) ScanAllDirectory(Joined(path, name), ret);
}

void FileHelper::CopyFolder(const std::string& src, const std::string& dst, bool overwrite) {
    try {
        CopyTree(src, dst, overwrite);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
        throw;
    }
}

void FileHelper::CreateFilePathDirectory(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return;
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    size_t cut = p.rfind('/');
    if (cut == std::string::npos) throw std::out_of_range("CreateFilePathDirectory: '" + path + "' has no folder part");
    // For "a/b/c.txt" cut is 3 and dir is "a/b". A file at the root, "/c.txt", gives an empty dir
    // and nothing to create.
    std::string dir = p.substr(0, cut);
    if (!dir.empty() && !fs::is_directory(dir, ec)) fs::create_directories(dir);
}

}  // namespace Tavlen
