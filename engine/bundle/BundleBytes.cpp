#include "engine/bundle/BundleBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

std::shared_ptr<const BundleBytes> BundleBytes::MapFile(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("the file can not be opened (") + std::strerror(errno) + ")";
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "the path is not a regular file";
        return nullptr;
    }
    std::shared_ptr<BundleBytes> out(new BundleBytes());
    if (st.st_size > 0) {
        void* map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map == MAP_FAILED) {
            ::close(fd);
            error = std::string("the file can not be mapped (") + std::strerror(errno) + ")";
            return nullptr;
        }
        out->m_Map = map;
        out->m_Data = static_cast<const uint8_t*>(map);
        out->m_Size = static_cast<size_t>(st.st_size);
    }
    ::close(fd);
    return out;
}

std::shared_ptr<const BundleBytes> BundleBytes::FromMemory(std::string bytes) {
    std::shared_ptr<BundleBytes> out(new BundleBytes());
    out->m_Owned = std::move(bytes);
    out->m_Data = reinterpret_cast<const uint8_t*>(out->m_Owned.data());
    out->m_Size = out->m_Owned.size();
    return out;
}

BundleBytes::~BundleBytes() {
    if (m_Map) ::munmap(m_Map, m_Size);
}

}  // namespace Engine
