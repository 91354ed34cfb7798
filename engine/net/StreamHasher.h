#pragma once
// The MD5 of a file that is still being written, computed by the HashPool while the
// bytes arrive: the writer reports how far the file is complete, the pool reads and
// hashes each new stretch in order, and once the writer says it is done the digest
// follows a moment later instead of after a second pass over the whole file.
#include "engine/net/Md5Hasher.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

class StreamHasher : public std::enable_shared_from_this<StreamHasher> {
public:
    // Called on a pool thread with the digest, or an empty text when the file could not be read.
    using Done = std::function<void(std::string md5)>;

    // Opens `path` for reading; false when it cannot be opened.
    static std::shared_ptr<StreamHasher> Open(const std::string& path);
    ~StreamHasher();
    StreamHasher(const StreamHasher&) = delete;
    StreamHasher& operator=(const StreamHasher&) = delete;

    // The first `bytes` bytes of the file are written (visible to readers).
    void Written(uint64_t bytes);
    // The file is complete at `bytes` bytes; `done` runs once they are all hashed.
    void Finish(uint64_t bytes, Done done);
    // The file is abandoned: no more hashing, `done` never runs.
    void Cancel();

private:
    explicit StreamHasher(int fd) : m_Fd(fd) {}
    void ScheduleLocked();
    void Drain();

    int m_Fd;
    Md5Hasher m_Md5;
    std::mutex m_Mutex;
    uint64_t m_Written = 0;
    uint64_t m_Hashed = 0;  // advanced by the one running drain only
    bool m_Running = false;
    bool m_Finished = false;
    bool m_Cancelled = false;
    bool m_Failed = false;
    Done m_Done;
};

}  // namespace Engine
