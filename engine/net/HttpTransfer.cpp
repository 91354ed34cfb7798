#include "engine/net/HttpTransfer.h"

#include "engine/net/HashPool.h"
#include "engine/net/StreamHasher.h"
#include "engine/platform/AtomicFile.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr size_t kFileBufferSize = 256 * 1024;
// File-bound bodies up to this size wait in memory and reach the disk in one write once
// complete: no validator, no stream, and the write leaves the network thread. Resuming
// so few bytes would save nothing.
constexpr uint64_t kMemoryFirstLimit = 256 * 1024;

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string s(4097, '\0');
    in.read(s.data(), static_cast<std::streamsize>(s.size()));
    s.resize(static_cast<size_t>(in.gcount()));
    return Trim(s);
}

bool Is2xx(long code) { return code >= 200 && code < 300; }

// Visible ASCII and spaces only, at most a line's worth.
bool IsHeaderValue(const std::string& v) {
    if (v.size() > 1024) return false;
    for (unsigned char c : v)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

HttpTransfer::HttpTransfer(std::shared_ptr<WebRequest> request)
    : m_Request(std::move(request)),
      m_Url(m_Request->GetUrl()),
      m_Timeout(m_Request->GetTimeout()),
      m_Limits(m_Request->GetTransferLimits()),
      m_RequestHeaders(m_Request->RequestHeaders()),
      m_Target(m_Request->GetDownloadPath()),
      m_Resume(m_Request->GetResume()),
      m_MaxBody(m_Request->GetMaxBodySize()),
      m_Verify(m_Request->HasVerifiedDestination()),
      m_VerifiedSize(m_Request->GetVerifiedSize()),
      m_Destination(m_Request->GetVerifiedPath()) {}

HttpTransfer::~HttpTransfer() {
    CloseFile(!m_Request->InternalAborted());
    DropHasher();
    if (m_HeaderList) curl_slist_free_all(m_HeaderList);
    if (m_Easy) curl_easy_cleanup(m_Easy);
}

std::string HttpTransfer::ReadValidator(const std::string& target) {
    std::string validator = ReadSmallFile(ValidatorPath(target));
    // One that is not one header line (CR, LF, other controls) could add headers of its
    // own to the request: the old bytes are not resumed against it.
    return IsHeaderValue(validator) ? validator : std::string();
}

CURL* HttpTransfer::Prepare() {
    // Every attempt runs on a new easy handle, however cleanly the last one ended: this
    // libcurl keeps a pointer to the last header a handle stored, frees that header when
    // the handle's next transfer starts, and joins an answer whose first header line is a
    // continuation (it begins with a space or tab) onto it. A new handle refuses such an
    // answer.
    if (m_Easy) curl_easy_cleanup(m_Easy);
    m_Easy = curl_easy_init();
    if (m_HeaderList) {
        curl_slist_free_all(m_HeaderList);
        m_HeaderList = nullptr;
    }
    if (!m_Easy) {
        WebRequest::Result r;
        r.error = "Cannot create the transfer";
        Complete(std::move(r));
        return nullptr;
    }
    m_StatusLine.clear();
    m_Headers.clear();
    m_BodyStarted = m_Accept = m_Buffered = m_HadPartial = false;
    DropHasher();
    m_Failure.clear();
    m_StallHit = false;
    m_LastByte = m_WindowStart = std::chrono::steady_clock::now();
    m_SeenBytes = m_WindowBytes = 0;
    m_Offset = m_Received = m_Expected = 0;
    m_Body.clear();
    m_Md5.Reset();
    m_ErrorBuffer[0] = 0;

    for (auto& [name, value] : m_RequestHeaders) m_HeaderList = curl_slist_append(m_HeaderList, (name + ": " + value).c_str());
    // A verified body small enough to wait in memory is never resumed, so the folder is not
    // searched for old bytes: leftovers of an older, larger version stay until the caller
    // clears its staging files, and If-Range keeps them from being spliced meanwhile.
    const bool heldInMemory = m_Verify && m_VerifiedSize <= kMemoryFirstLimit;
    if (!m_Target.empty() && m_Resume && !m_Restarted && !heldInMemory) {
        std::error_code ec;
        std::string part = PartPath(m_Target);
        std::string validator = ReadValidator(m_Target);
        uint64_t have = fs::exists(part, ec) ? fs::file_size(part, ec) : 0;
        if (ec) have = 0;
        m_HadPartial = have > 0 || !validator.empty();
        // Without a validator the old bytes could belong to any version: start over.
        if (have > 0 && !validator.empty() && (m_MaxBody == 0 || have <= m_MaxBody)) {
            m_Offset = have;
            m_HeaderList = curl_slist_append(m_HeaderList, ("Range: bytes=" + std::to_string(have) + "-").c_str());
            m_HeaderList = curl_slist_append(m_HeaderList, ("If-Range: " + validator).c_str());
        }
    }

    curl_easy_setopt(m_Easy, CURLOPT_URL, m_Url.c_str());
    curl_easy_setopt(m_Easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(m_Easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_Easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_Easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_Easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(m_Easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(m_Easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_Easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_Easy, CURLOPT_ERRORBUFFER, m_ErrorBuffer);
    curl_easy_setopt(m_Easy, CURLOPT_BUFFERSIZE, 512L * 1024L);
    if (m_Timeout > 0) curl_easy_setopt(m_Easy, CURLOPT_TIMEOUT, static_cast<long>(m_Timeout));
    if (m_Limits.connectSeconds > 0) curl_easy_setopt(m_Easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_Limits.connectSeconds));
    if (m_Limits.stallSeconds > 0) {
        // Our own check runs from the progress callback and counts header bytes too;
        // curl's low-speed limit stays behind it and keeps the handle's timer ticking
        // while nothing arrives.
        curl_easy_setopt(m_Easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_Easy, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
        curl_easy_setopt(m_Easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(m_Easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(m_Easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_Limits.stallSeconds) + 1L);
    }
    if (m_MaxBody > 0 && m_Offset == 0) curl_easy_setopt(m_Easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_MaxBody));
    if (m_HeaderList) curl_easy_setopt(m_Easy, CURLOPT_HTTPHEADER, m_HeaderList);
    curl_easy_setopt(m_Easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    curl_easy_setopt(m_Easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_Easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    curl_easy_setopt(m_Easy, CURLOPT_WRITEDATA, this);
    return m_Easy;
}

void HttpTransfer::Arrived(size_t n) {
    if (n == 0) return;
    m_SeenBytes += n;
    m_LastByte = std::chrono::steady_clock::now();
}

bool HttpTransfer::Stalled() {
    if (m_Limits.stallSeconds <= 0) return false;
    const auto now = std::chrono::steady_clock::now();
    const double limit = m_Limits.stallSeconds;
    if (std::chrono::duration<double>(now - m_LastByte).count() >= limit) {
        m_Failure = "Transfer stalled: no data for " + std::to_string(m_Limits.stallSeconds) + " s";
        return true;
    }
    const double window = std::chrono::duration<double>(now - m_WindowStart).count();
    if (window < limit) return false;
    if (static_cast<double>(m_SeenBytes - m_WindowBytes) < static_cast<double>(m_Limits.stallBytesPerSecond) * window) {
        m_Failure = "Transfer stalled: below " + std::to_string(m_Limits.stallBytesPerSecond) + " bytes/s for " +
                    std::to_string(m_Limits.stallSeconds) + " s";
        return true;
    }
    m_WindowStart = now;
    m_WindowBytes = m_SeenBytes;
    return false;
}

int HttpTransfer::OnProgress(void* self, int64_t, int64_t, int64_t, int64_t) {
    auto* t = static_cast<HttpTransfer*>(self);
    if (!t->Stalled()) return 0;
    t->m_StallHit = true;
    return 1;
}

size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    size_t n = size * count;
    t->Arrived(n);
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or an interim status): forget the last one.
        t->m_StatusLine = Trim(line);
        t->m_Headers.clear();
        return n;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos) return n;
    std::string name = Lower(Trim(line.substr(0, colon)));
    std::string value = Trim(line.substr(colon + 1));
    auto [it, inserted] = t->m_Headers.emplace(name, value);
    if (!inserted) it->second += ", " + value;
    return n;
}

bool HttpTransfer::WriteValidator() {
    std::string etag;
    auto e = m_Headers.find("etag");
    if (e != m_Headers.end() && e->second.rfind("W/", 0) != 0) etag = e->second;  // If-Range needs a strong tag
    if (etag.empty()) {
        auto lm = m_Headers.find("last-modified");
        if (lm != m_Headers.end()) etag = lm->second;
    }
    if (etag.empty()) return true;  // nothing to resume against; a retry starts over
    // A validator goes into a request header later: one line of text or none.
    if (!IsHeaderValue(etag)) return true;
    return AtomicFile::Replace(ValidatorPath(m_Target), etag);
}

bool HttpTransfer::BeginBody() {
    m_BodyStarted = true;
    long code = 0;
    curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &code);
    m_Accept = Is2xx(code);
    if (!m_Accept) return true;
    curl_off_t length = -1;
    curl_easy_getinfo(m_Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);

    if (code == 206) {
        // Only the continuation we asked for is acceptable.
        auto cr = m_Headers.find("content-range");
        std::string expect = "bytes " + std::to_string(m_Offset) + "-";
        if (m_Offset == 0 || cr == m_Headers.end() || cr->second.rfind(expect, 0) != 0) {
            m_Failure = "Unexpected partial content in the response";
            return false;
        }
    } else if (m_Offset > 0) {
        // The server sent the whole (possibly changed) file: the old bytes are worthless.
        m_Offset = 0;
        m_Md5.Reset();
    }
    m_Expected = length >= 0 ? m_Offset + static_cast<uint64_t>(length) : 0;
    if (m_MaxBody && m_Expected > m_MaxBody) {
        m_Failure = "Response body exceeds the size limit";
        return false;
    }
    if (m_Target.empty()) {
        if (length > 0 && (!m_MaxBody || static_cast<uint64_t>(length) <= m_MaxBody)) m_Body.reserve(static_cast<size_t>(length));
        return true;
    }

    if (m_Offset == 0 && (length < 0 || static_cast<uint64_t>(length) <= kMemoryFirstLimit)) {
        m_Buffered = true;
        if (length > 0) m_Body.reserve(static_cast<size_t>(length));
        return true;
    }
    return OpenPartFile();
}

bool HttpTransfer::OpenPartFile() {
    std::error_code ec;
    std::string part = PartPath(m_Target);
    fs::path parent = fs::path(m_Target).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (m_Offset == 0) {
        // Drop the old validator before the old bytes, and record the new one before
        // the first new byte, so no kill can pair bytes of one version with another's tag.
        fs::remove(ValidatorPath(m_Target), ec);
        m_Fd = AtomicFile::CreateFresh(part);
        if (m_Fd >= 0 && m_Resume && !WriteValidator()) {
            m_Failure = "Cannot write the download file";
            return false;
        }
    } else {
        m_Fd = AtomicFile::OpenAppend(part);
    }
    if (m_Fd >= 0) m_Hasher = StreamHasher::Open(part);
    if (m_Fd < 0 || !m_Hasher) {
        m_Failure = "Cannot write the download file";
        return false;
    }
    // The bytes kept from an earlier attempt are hashed while the rest arrives.
    m_OnDisk = m_Offset;
    m_Hasher->Written(m_OnDisk);
    m_FileBuffer.reset(new char[kFileBufferSize]);
    m_FileFill = 0;
    return true;
}

bool HttpTransfer::SpillToFile() {
    // A body of unannounced length outgrew memory: from here on it streams like a large one.
    m_Buffered = false;
    if (!OpenPartFile()) return false;
    if (!WriteToFile(m_Body.data(), m_Body.size())) return false;
    std::string().swap(m_Body);
    return true;
}

bool HttpTransfer::WriteToFile(const char* data, size_t n) {
    if (m_FileFill + n < kFileBufferSize) {
        std::memcpy(m_FileBuffer.get() + m_FileFill, data, n);
        m_FileFill += n;
        return true;
    }
    if (!FlushFile()) return false;
    if (n >= kFileBufferSize) {
        if (!WriteAll(m_Fd, data, n)) return Failed("Cannot write the download file");
        m_OnDisk += n;
        m_Hasher->Written(m_OnDisk);
        return true;
    }
    std::memcpy(m_FileBuffer.get(), data, n);
    m_FileFill = n;
    return true;
}

bool HttpTransfer::FlushFile() {
    if (m_FileFill == 0) return true;
    if (!WriteAll(m_Fd, m_FileBuffer.get(), m_FileFill)) return Failed("Cannot write the download file");
    m_OnDisk += m_FileFill;
    m_FileFill = 0;
    m_Hasher->Written(m_OnDisk);
    return true;
}

bool HttpTransfer::Failed(const char* reason) {
    m_Failure = reason;
    return false;
}

bool HttpTransfer::WriteAll(int fd, const char* data, size_t size) {
    for (size_t done = 0; done < size;) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void HttpTransfer::DropHasher() {
    if (m_Hasher) m_Hasher->Cancel();
    m_Hasher.reset();
}

bool HttpTransfer::WriteWhole(const std::string& target, const std::string& destination, const std::string& body, bool clearPartial,
                              bool durable) {
    std::error_code ec;
    // An older partial body and its validator must not outlive the new bytes.
    if (clearPartial) fs::remove(ValidatorPath(target), ec);
    std::string part = PartPath(target);
    if (!durable) {
        // A verified body is not synced here: its caller syncs the file system once before it
        // records what landed, which costs one journal commit instead of one per bundle. It
        // is written unnamed and linked into place, one change to the folder.
        bool placed = AtomicFile::PlaceNew(destination, part, body.data(), body.size());
        if (!placed && errno == ENOENT) {
            // The folder is made only when it is missing, not looked up for every body.
            for (const std::string& file : {destination, part})
                if (fs::path parent = fs::path(file).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
            placed = AtomicFile::PlaceNew(destination, part, body.data(), body.size());
        }
        if (placed && clearPartial) fs::remove(part, ec);
        return placed;
    }
    int fd = AtomicFile::CreateFresh(part);
    if (fd < 0 && errno == ENOENT) {
        // The folder is made only when it is missing, not looked up for every body.
        fs::path parent = fs::path(target).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
        fd = AtomicFile::CreateFresh(part);
    }
    if (fd < 0) return false;
    bool ok = WriteAll(fd, body.data(), body.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = AtomicFile::RenameIntoPlace(part, destination);
    if (!ok) fs::remove(part, ec);
    return ok;
}

size_t HttpTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    std::lock_guard gate(t->m_Request->InternalWriteGate());
    if (t->m_Request->InternalAborted()) return 0;
    t->Arrived(size * count);
    return t->Body(data, size * count);
}

size_t HttpTransfer::Body(char* data, size_t n) {
    if (!m_BodyStarted && !BeginBody()) return 0;
    if (!m_Accept) return n;  // error bodies are not kept
    if (m_MaxBody && m_Offset + m_Received + n > m_MaxBody) {
        m_Failure = "Response body exceeds the size limit";
        return 0;
    }
    if (m_Buffered && m_Body.size() + n > kMemoryFirstLimit && !SpillToFile()) return 0;
    if (m_Buffered) {
        m_Body.append(data, n);
    } else if (m_Fd >= 0) {
        if (!WriteToFile(data, n)) return 0;
    } else {
        m_Md5.Update(data, n);
        m_Body.append(data, n);
    }
    m_Received += n;
    m_Request->InternalReportProgress(m_Offset + m_Received, m_Expected);
    return n;
}

bool HttpTransfer::CloseFile(bool flush) {
    bool ok = true;
    if (m_Fd >= 0) {
        ok = !flush || FlushFile();
        ok = ::close(m_Fd) == 0 && ok;
        m_Fd = -1;
    }
    m_FileBuffer.reset();
    m_FileFill = 0;
    return ok;
}

void HttpTransfer::DiscardPartial(const std::string& target) {
    std::error_code ec;
    fs::remove(PartPath(target), ec);
    fs::remove(ValidatorPath(target), ec);
}

bool HttpTransfer::Finish(int curlCode) {
    long code = 0;
    curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &code);
    {
        std::lock_guard gate(m_Request->InternalWriteGate());
        if (!m_Request->InternalAborted()) {
            if (curlCode == CURLE_OK && code == 416 && m_Offset > 0 && !m_Restarted) {
                // The part file already holds at least the whole body (killed before the
                // rename): start over once without a range.
                CloseFile();
                DropHasher();
                DiscardPartial(m_Target);
                m_Restarted = true;
                return true;
            }
            if (curlCode == CURLE_OK && !m_BodyStarted && !BeginBody()) curlCode = CURLE_WRITE_ERROR;
        }
    }

    WebRequest::Result r;
    r.responseCode = code;
    r.headers = m_Headers;
    bool transportFailure = false;
    if (curlCode != CURLE_OK) {
        if (m_StallHit) {
            // A stall is the network's fault like a dropped connection: a resumable
            // body keeps its bytes for the next attempt.
            r.error = m_Failure;
            transportFailure = true;
        } else if (!m_Failure.empty()) {
            r.error = m_Failure;
        } else if (curlCode == CURLE_FILESIZE_EXCEEDED) {
            r.error = "Response body exceeds the size limit";
        } else {
            r.error = m_ErrorBuffer[0] ? std::string(m_ErrorBuffer) : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
            transportFailure = true;
        }
    } else if (!Is2xx(code)) {
        r.error = m_StatusLine.empty() ? "HTTP error " + std::to_string(code) : m_StatusLine;
    }

    bool hadFile = m_Fd >= 0;
    {
        std::lock_guard gate(m_Request->InternalWriteGate());
        const bool aborted = m_Request->InternalAborted();
        // On disk before it is renamed into place and, later, recorded.
        bool flushed = aborted || !(r.error.empty() && hadFile) || (FlushFile() && ::fsync(m_Fd) == 0);
        flushed = CloseFile(!aborted) && flushed;
        if (aborted) {
            // The owner is gone: the patch folder is no longer this transfer's to change.
            r.error = "Request aborted";
        } else if (!m_Target.empty() && !m_Buffered) {
            std::error_code ec;
            if (r.error.empty() && !flushed) r.error = "Cannot write the download file";
            // A verified body stays in its part file until the pool has hashed it.
            if (r.error.empty() && !m_Verify) {
                if (!AtomicFile::RenameIntoPlace(PartPath(m_Target), m_Target)) r.error = "Cannot write the download file";
                fs::remove(ValidatorPath(m_Target), ec);
            }
            // An interrupted resumable body stays for the next attempt; anything else goes.
            if (!r.error.empty() && hadFile && !(m_Resume && transportFailure)) DiscardPartial(m_Target);
        } else if (m_Target.empty()) {
            r.body = std::move(m_Body);
        }
    }
    if (r.error.empty()) r.bytes = m_Offset + m_Received;
    if (r.error.empty() && m_Buffered) {
        // Written and hashed by the pool: the network thread only moves bytes.
        m_Finished = true;
        HashPool::Instance().Post([request = m_Request, path = m_Target, destination = m_Destination, verify = m_Verify, body = std::move(m_Body),
                                   clear = m_HadPartial, result = std::move(r)]() mutable {
            Md5Hasher md5;
            md5.Update(body.data(), body.size());
            result.md5 = md5.HexDigest();
            {
                std::lock_guard gate(request->InternalWriteGate());
                if (request->InternalAborted()) {
                    result.error = "Request aborted";
                } else if (!request->InternalAcceptBody(result.bytes, result.md5, result)) {
                    // Never written; old bytes of another version are worthless now.
                    if (clear) DiscardPartial(path);
                } else if (!WriteWhole(path, destination, body, clear, !verify)) {
                    result.error = "Cannot write the download file";
                }
            }
            if (!result.error.empty() && !result.bodyRejected) {
                result.md5.clear();
                result.bytes = 0;
            }
            request->InternalFinish(std::move(result));
        });
        return false;
    }
    if (r.error.empty() && !m_Target.empty() && m_Hasher) {
        // The pool has hashed the file as it landed; the digest follows its last bytes.
        m_Finished = true;
        uint64_t bytes = r.bytes;
        m_Hasher->Finish(bytes, [request = m_Request, path = m_Target, destination = m_Destination, verify = m_Verify,
                                 result = std::move(r)](std::string md5) mutable {
            if (md5.empty()) result.error = "Cannot read the download file";
            result.md5 = std::move(md5);
            if (verify) {
                std::lock_guard gate(request->InternalWriteGate());
                if (request->InternalAborted()) {
                    result.error = "Request aborted";
                } else if (!result.error.empty() || !request->InternalAcceptBody(result.bytes, result.md5, result)) {
                    DiscardPartial(path);
                } else {
                    // Synced before the network thread let go of it; only now may it stand in place.
                    std::error_code ec;
                    if (::rename(PartPath(path).c_str(), destination.c_str()) != 0) {
                        result.error = "Cannot write the download file";
                        DiscardPartial(path);
                    }
                    fs::remove(ValidatorPath(path), ec);
                }
                if (!result.error.empty() && !result.bodyRejected) {
                    result.md5.clear();
                    result.bytes = 0;
                }
            }
            request->InternalFinish(std::move(result));
        });
        m_Hasher.reset();
        return false;
    }
    DropHasher();
    if (r.error.empty() && m_Verify && !m_Target.empty()) {
        // A verified body is never reported without its check and rename.
        r.error = "Cannot read the download file";
        r.bytes = 0;
        std::lock_guard gate(m_Request->InternalWriteGate());
        if (!m_Request->InternalAborted()) DiscardPartial(m_Target);
    }
    if (r.error.empty()) r.md5 = m_Md5.HexDigest();
    Complete(std::move(r));
    return false;
}

void HttpTransfer::FinishAborted() {
    // Nothing more is written or removed: a new transfer may already use the same paths.
    CloseFile(false);
    DropHasher();
    WebRequest::Result r;
    r.error = "Request aborted";
    Complete(std::move(r));
}

void HttpTransfer::Complete(WebRequest::Result result) {
    if (m_Finished) return;
    m_Finished = true;
    m_Request->InternalFinish(std::move(result));
}

}  // namespace Engine
