#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace Engine {

int AtomicFile::CreateFresh(const std::string& path, mode_t mode) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    // Exclusive creation refuses whatever lies at the name, a link too; only then is it
    // removed (unlink removes a link itself, never what it points at) and the name taken.
    int fd = ::open(path.c_str(), kFlags, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    return ::open(path.c_str(), kFlags, mode);
}

int AtomicFile::OpenAppend(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC); }

bool AtomicFile::WriteAll(int fd, const char* data, size_t size) {
    for (size_t done = 0; done < size;) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::SyncFolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool AtomicFile::SyncFileSystemOf(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

bool AtomicFile::RenameIntoPlace(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    return SyncFolderOf(to);
}

namespace {

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Links the unnamed file `fd` at `path`; fails with EEXIST when anything lies there.
bool LinkUnnamed(int fd, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Keeps errno of the failure across the clean-up calls.
bool FailWith(int error) {
    errno = error;
    return false;
}

}  // namespace

bool AtomicFile::PlaceNew(const std::string& path, const std::string& temp, const char* data, size_t size, mode_t mode) {
    int fd = ::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) {
        // A missing folder is the caller's to make; any other refusal means the file
        // system has no unnamed files: write under the temporary name.
        if (errno == ENOENT) return false;
        fd = CreateFresh(temp, mode);
        if (fd < 0) return false;
        bool ok = WriteAll(fd, data, size);
        int error = errno;
        if (::close(fd) != 0 && ok) ok = false, error = errno;
        if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, error = errno;
        if (ok) return true;
        ::unlink(temp.c_str());
        return FailWith(error);
    }
    // Until it is linked the file has no name: a kill here leaves nothing behind.
    if (!WriteAll(fd, data, size)) {
        int error = errno;
        ::close(fd);
        return FailWith(error);
    }
    // The disk starts on the bytes now, so the sync that comes before they are recorded
    // finds little left to write instead of the whole download at once.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    bool placed = LinkUnnamed(fd, path);
    if (!placed && errno == EEXIST) {
        // An older file stands at the name: replace it in one rename from the temporary name.
        placed = LinkUnnamed(fd, temp);
        if (!placed && errno == EEXIST && ::unlink(temp.c_str()) == 0) placed = LinkUnnamed(fd, temp);
        if (placed && ::rename(temp.c_str(), path.c_str()) != 0) {
            int error = errno;
            ::unlink(temp.c_str());
            ::close(fd);
            return FailWith(error);
        }
    }
    int error = errno;
    if (::close(fd) != 0 && placed) {
        // The bytes may not have landed: the name must not stand for them.
        error = errno;
        ::unlink(path.c_str());
        placed = false;
    }
    return placed || FailWith(error);
}

bool AtomicFile::Replace(const std::string& path, const std::string& bytes, mode_t mode) {
    const std::string temp = path + ".tmp";
    int fd = CreateFresh(temp, mode);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || !RenameIntoPlace(temp, path)) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace Engine
