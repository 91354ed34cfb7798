/*
 * Provides a bundle's bytes from a file or a string behind one pointer and size. Files are first
 * checked and measured by OpenRegular, then either read into a heap buffer or memory-mapped, and
 * the descriptor is not kept afterwards. The object owns whichever storage it uses and releases it
 * on destruction.
 */
#include "engine/bundle/BundleBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {
// The file open for reading and its size; -1 with `error` set when it is not a readable regular file.
int OpenRegular(const std::string& path, size_t& size, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("the file can not be opened (") + std::strerror(errno) + ")";
        return -1;
    }
    struct stat st {};
    // A directory can be opened read-only, so the kind is checked here, on the descriptor, which
    // also ties the size to the very file that was opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "the path is not a regular file";
        return -1;
    }
    size = static_cast<size_t>(st.st_size);
    // From here the caller owns the descriptor and has to close it.
    return fd;
}
}  // namespace

std::shared_ptr<const BundleBytes> BundleBytes::MapFile(const std::string& path, std::string& error) {
    size_t size = 0;
    int fd = OpenRegular(path, size, error);
    if (fd < 0) return nullptr;
    return MapOpened(fd, size, error);
}

std::shared_ptr<const BundleBytes> BundleBytes::OpenFile(const std::string& path, std::string& error) {
    size_t size = 0;
    int fd = OpenRegular(path, size, error);
    if (fd < 0) return nullptr;
    if (size > kReadWholeLimit) return MapOpened(fd, size, error);
    std::shared_ptr<BundleBytes> out(new BundleBytes());
    // Left uninitialised: the loop below either fills every byte or the buffer is dropped.
    out->m_Read = std::make_unique_for_overwrite<uint8_t[]>(size);
    size_t got = 0;
    while (got < size) {
        // May return fewer bytes than asked, so each round continues at got; 0 means the file
        // ended before its measured size.
        ssize_t n = ::pread(fd, out->m_Read.get() + got, size - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::string("the file can not be read (") + std::strerror(errno) + ")" : std::string("the file shrank while it was read");
            ::close(fd);
            return nullptr;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    out->m_Data = out->m_Read.get();
    out->m_Size = size;
    return out;
}

std::shared_ptr<const BundleBytes> BundleBytes::MapOpened(int fd, size_t size, std::string& error) {
    std::shared_ptr<BundleBytes> out(new BundleBytes());
    // mmap refuses a length of 0, so an empty file gives a null pointer with size 0.
    if (size > 0) {
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map == MAP_FAILED) {
            ::close(fd);
            error = std::string("the file can not be mapped (") + std::strerror(errno) + ")";
            return nullptr;
        }
        // The mapping stays valid after the descriptor is closed.
        out->m_Map = map;
        out->m_Data = static_cast<const uint8_t*>(map);
        out->m_Size = size;
    }
    ::close(fd);
    return out;
}

std::shared_ptr<const BundleBytes> BundleBytes::FromMemory(std::string bytes) {
    std::shared_ptr<BundleBytes> out(new BundleBytes());
    out->m_Owned = std::move(bytes);
    // Taken after the move, because a short string may keep its characters inside the string
    // object itself.
    out->m_Data = reinterpret_cast<const uint8_t*>(out->m_Owned.data());
    out->m_Size = out->m_Owned.size();
    return out;
}

BundleBytes::~BundleBytes() {
    if (m_Map) ::munmap(m_Map, m_Size);
}

}  // namespace Engine
