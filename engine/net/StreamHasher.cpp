/*
 * Computes the MD5 of a file while it is still being written, through a read descriptor of its
 * own. The writer reports its progress with Written and ends with Finish; pool jobs running Drain
 * catch up to the reported size. m_Running lets only one job exist at a time, so the digest needs
 * no lock, while the counters and flags shared with the writer do.
 */
#include "engine/net/StreamHasher.h"

#include "engine/net/HashPool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace Engine {

namespace {
// A pool job starts once this much is waiting, so a fast transfer is hashed in a few
// jobs rather than many small ones; it reads in chunks small enough that every worker
// hashing at once still holds little memory.
constexpr uint64_t kBatch = 1 << 20;
constexpr size_t kChunk = 256 << 10;
}  // namespace

std::shared_ptr<StreamHasher> StreamHasher::Open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::shared_ptr<StreamHasher>(new StreamHasher(fd));
}

StreamHasher::~StreamHasher() { ::close(m_Fd); }

void StreamHasher::Written(uint64_t bytes) {
    std::lock_guard lock(m_Mutex);
    m_Written = bytes;
    // With 700 KiB waiting no job starts; at 1100 KiB one does, reading four chunks of 256 KiB and
    // one of 76.
    if (!m_Running && !m_Cancelled && m_Written - m_Hashed >= kBatch) ScheduleLocked();
}

void StreamHasher::Finish(uint64_t bytes, Done done) {
    std::lock_guard lock(m_Mutex);
    if (m_Cancelled) return;
    m_Written = bytes;
    m_Finished = true;
    m_Done = std::move(done);
    if (!m_Running) ScheduleLocked();
}

void StreamHasher::Cancel() {
    std::lock_guard lock(m_Mutex);
    m_Cancelled = true;
    m_Done = nullptr;
}

void StreamHasher::ScheduleLocked() {
    m_Running = true;
    // The captured pointer keeps the hasher and its descriptor alive until the job has run.
    HashPool::Instance().Post([self = shared_from_this()] { self->Drain(); });
}

void StreamHasher::Drain() {
    std::vector<char> chunk;
    for (;;) {
        uint64_t from = 0, to = 0;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Cancelled) {
                m_Running = false;
                return;
            }
            if (m_Failed || m_Hashed == m_Written) {
                // Caught up or failed: without Finish the job ends and a later call posts another.
                if (m_Finished) break;
                m_Running = false;
                return;
            }
            from = m_Hashed;
            to = std::min<uint64_t>(m_Written, from + kChunk);
        }
        if (chunk.empty()) chunk.resize(kChunk);
        bool ok = true;
        while (ok && from < to) {
            ssize_t n = ::pread(m_Fd, chunk.data(), static_cast<size_t>(to - from), static_cast<off_t>(from));
            if (n < 0 && errno == EINTR) continue;
            // Zero means the file is shorter than reported, which counts as a failure.
            ok = n > 0;
            if (!ok) break;
            m_Md5.Update(chunk.data(), static_cast<size_t>(n));
            from += static_cast<uint64_t>(n);
        }
        std::lock_guard lock(m_Mutex);
        if (ok) m_Hashed = to;
        else m_Failed = true;
    }
    Done done;
    bool failed = false;
    {
        std::lock_guard lock(m_Mutex);
        m_Running = false;
        m_Cancelled = true;  // the digest is given once
        done = std::move(m_Done);
        failed = m_Failed;
    }
    // Called without the lock held; an empty string reports a failed read.
    if (done) done(failed ? std::string() : m_Md5.HexDigest());
}

}  // namespace Engine
