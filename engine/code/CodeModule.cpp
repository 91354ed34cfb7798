#include "engine/code/CodeModule.h"

#include "engine/core/Debug.h"

#include <dlfcn.h>
#include <elf.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>

namespace Engine {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<void*> handles;  // never closed: the registered types live on
};
Registry& R() {
    static Registry* r = new Registry;  // never destroyed: a Player kept in a static may outlive it at exit
    return *r;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
}  // namespace

bool CodeModule::IsCompleteLibrary(std::string_view bytes) {
    if (bytes.size() < sizeof(Elf64_Ehdr)) return false;
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_type != ET_DYN)
        return false;
    const uint64_t size = bytes.size();
    const uint64_t phEnd = header.e_phoff + uint64_t{header.e_phnum} * header.e_phentsize;
    const uint64_t shEnd = header.e_shoff + uint64_t{header.e_shnum} * header.e_shentsize;
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 || phEnd > size || phEnd < header.e_phoff) return false;
    if (header.e_shnum != 0 && (shEnd > size || shEnd < header.e_shoff)) return false;
    for (uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr ph;
        std::memcpy(&ph, bytes.data() + header.e_phoff + uint64_t{i} * sizeof ph, sizeof ph);
        const uint64_t end = ph.p_offset + ph.p_filesz;
        if (end > size || end < ph.p_offset) return false;
    }
    return true;
}

bool CodeModule::Load(const std::string& name, std::string_view bytes) {
    auto& r = R();
    std::unique_lock lock(r.mutex);
    for (auto& n : r.names)
        if (n == name) {
            Debug::LogError("Code module " + name + " is already loaded in this process; it is not loaded again");
            return false;
        }
    if (!IsCompleteLibrary(bytes)) {
        Debug::LogError("Code module " + name + " is not a complete shared library (" + std::to_string(bytes.size()) + " bytes)");
        return false;
    }
    int fd = ::memfd_create(("qx-module-" + name).c_str(), MFD_CLOEXEC);
    if (fd < 0) {
        Debug::LogError("Code module " + name + ": no in-memory file: " + std::strerror(errno));
        return false;
    }
    if (!WriteAll(fd, bytes)) {
        Debug::LogError("Code module " + name + ": cannot write the in-memory file: " + std::strerror(errno));
        ::close(fd);
        return false;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ::close(fd);  // the mapping keeps the contents alive
    if (!handle) {
        const char* why = ::dlerror();
        Debug::LogError("Code module " + name + " cannot be loaded: " + (why ? why : "unknown reason"));
        return false;
    }
    r.names.push_back(name);
    r.handles.push_back(handle);
    lock.unlock();
    if (auto entry = reinterpret_cast<void (*)()>(::dlsym(handle, EntryPointName))) {
        try {
            entry();
        } catch (const std::exception& e) {
            Debug::LogError("Code module " + name + ": " + EntryPointName + " failed: " + e.what());
            return false;
        }
    }
    return true;
}

bool CodeModule::IsLoaded(const std::string& name) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    for (auto& n : r.names)
        if (n == name) return true;
    return false;
}

std::vector<std::string> CodeModule::LoadedModules() {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    return r.names;
}

}  // namespace Engine
