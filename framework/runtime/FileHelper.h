#pragma once
// File-system scanning and copying of the in-house runtime library; the content
// build's bundle encryption and the game code use it. Paths are platform paths;
// `ret` lists are appended to.
#include <optional>
#include <string>
#include <vector>

namespace Tavlen {

class FileHelper {
public:
    FileHelper() = delete;

    // Full paths of the files directly inside path, in the platform's listing order.
    // A missing or unreadable directory throws std::filesystem::filesystem_error.
    static void getFileName(const std::string& path, std::vector<std::string>& ret);
    // Depth first: the files of a directory, then its subdirectories except those
    // named exactly excludeDir (no exclusion when it has no value).
    static void getDirectory(const std::string& path, const std::optional<std::string>& excludeDir, std::vector<std::string>& ret);
    static std::vector<std::string> ScanAllFile(const std::string& path, const std::optional<std::string>& excludeDir = std::nullopt);
    // For a directory: its own files (not its subdirectories), without any suffix
    // filter. For anything else: path itself unless it ends with ".meta" or does not
    // end with a non-empty suffix. Never fails.
    static void ScanAllFilePath(const std::string& path, std::vector<std::string>& ret, const std::string& suffix = "");
    // For a directory: the directory ("\" as "/", the project data folder as
    // "Assets"), then its subdirectories, pre-order. Nothing for anything else.
    static void ScanAllDirectory(const std::string& path, std::vector<std::string>& ret);
    // Copies the tree of src into dst; an existing file is replaced only with
    // overwrite. A failure is logged with its full text and rethrown; files copied
    // before it stay.
    static void CopyFolder(const std::string& src, const std::string& dst, bool overwrite);
    // Creates the folder part of a file path (before the last "/" or "\") with every
    // missing parent. A path without either separator throws std::out_of_range.
    static void CreateFilePathDirectory(const std::string& path);
};

}  // namespace Tavlen
