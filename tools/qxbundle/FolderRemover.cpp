#include "tools/qxbundle/FolderRemover.h"

#include "tools/qxbundle/ParallelEach.h"

#include <algorithm>
#include <string>
#include <vector>

namespace QXTools {

namespace fs = std::filesystem;

namespace {
void RemoveSideBySide(const fs::path& root) {
    std::error_code ec;
    // Plain strings: a path object keeps a list of its parts, ten times the memory.
    std::vector<std::string> files, folders;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) folders.push_back(it->path().native());
        else files.push_back(it->path().native());
    }
    if (ec) return;
    constexpr size_t kChunk = 256;
    ParallelEach::Run((files.size() + kChunk - 1) / kChunk, FolderRemover::kThreads, [&](size_t chunk) {
        const size_t end = std::min(files.size(), (chunk + 1) * kChunk);
        std::error_code e;
        for (size_t i = chunk * kChunk; i < end; ++i) fs::remove(files[i], e);
    });
    // Pre-order lists a folder before what it holds: backwards, each is empty when its turn comes.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) fs::remove(*it, ec);
}
}  // namespace

bool FolderRemover::Remove(const fs::path& root, std::error_code& error) noexcept {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(root, ec);
    if (!ec && fs::is_directory(status)) {
        try {
            RemoveSideBySide(root);
        } catch (...) {
            // Out of memory or threads: the plain way below does it all.
        }
    }
    // What is left (all of it, for a file, a link or a folder that could not be
    // listed; anything that would not go) goes the plain way, which also tells what stays.
    try {
        fs::remove_all(root, error);
    } catch (...) {
        error = std::make_error_code(std::errc::not_enough_memory);
    }
    return !error;
}

}  // namespace QXTools
