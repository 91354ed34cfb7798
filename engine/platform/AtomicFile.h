#pragma once
// Writing files that others may have prepared a trap for: a name in a download folder
// can hold a planted symbolic link that would carry the bytes elsewhere. A file is
// therefore always created afresh (whatever lay at its name is removed, then the file is
// created exclusively and without following links), synced before it is renamed into
// place, and the folder is synced after the rename, so a power cut leaves the old file
// or the complete new one, never a recorded empty one.
#include <string>
#include <sys/types.h>

namespace Engine {

class AtomicFile {
public:
    AtomicFile() = delete;

    // A new empty file for writing at `path`; -1 (errno set) when it can not be made.
    static int CreateFresh(const std::string& path, mode_t mode = 0644);
    // An existing regular file opened for appending, never through a link; -1 otherwise.
    static int OpenAppend(const std::string& path);
    // Writes everything (retrying short writes); false on any error.
    static bool WriteAll(int fd, const char* data, size_t size);
    // Renames and syncs the folder that now holds `to`.
    static bool RenameIntoPlace(const std::string& from, const std::string& to);
    static bool SyncFolderOf(const std::string& path);
    // Syncs the whole file system that holds the folder `folder`: every file's bytes and
    // every rename on it, in one journal commit.
    static bool SyncFileSystemOf(const std::string& folder);
    // Puts a new file of `size` bytes at `path` that no name shows before it is whole, and
    // syncs nothing. The bytes go into an unnamed file of the folder, which is then linked
    // at `path`: one change to the folder. Where `path` already holds a file, the unnamed
    // one is linked at `temp` and renamed over it instead; where the file system has no
    // unnamed files, `temp` is created and renamed. Whatever lay at `temp` is replaced,
    // links are never followed, and a failure or kill leaves no partial file at `path`.
    // False (errno set) on failure.
    static bool PlaceNew(const std::string& path, const std::string& temp, const char* data, size_t size, mode_t mode = 0644);
    // Writes `bytes` to `path` through a fresh "<path>.tmp": create, write, sync, rename, sync the folder.
    static bool Replace(const std::string& path, const std::string& bytes, mode_t mode = 0644);
};

}  // namespace Engine
