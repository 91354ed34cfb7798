#pragma once
// Removes a folder tree of many files. Removing a file waits on the disk, for its blocks
// to be freed and, on a disk mounted with discard, trimmed; one removal after another
// makes a build output of tens of thousands of files take a minute or more to go, while
// removals side by side share those waits and cost little processor time.
#include <filesystem>
#include <system_error>

namespace QXTools {

class FolderRemover {
public:
    static constexpr unsigned kThreads = 16;
    // Removes `root` and everything below it (symbolic links are removed, not followed).
    // A missing root is no error. Returns false and sets `error` when something stays.
    static bool Remove(const std::filesystem::path& root, std::error_code& error) noexcept;
};

}  // namespace QXTools
