#pragma once
// WebRequest: a GET of an http(s):// or file:// address or a plain path, finished on
// a transport thread and completed on the main thread by the frame loop (never inside
// SendWebRequest). Any transport failure or non-2xx status is an error; the error
// text is empty on success. A body may go to a file instead of memory: it is written
// (and its MD5 computed) off the main thread and renamed into place only on success.
// No transfer waits without an end: every request has a connect time-out and a stall
// limit (below a floor rate for a number of seconds), on top of any overall time-out.
// Once Abort() returns, the transfer writes nothing more to disk.
#include "engine/runtime/AsyncOperation.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

// How long a transfer may take to connect and how slow it may run.
struct TransferLimits {
    int connectSeconds = 15;
    // A transfer averaging below this many bytes a second for stallSeconds fails; a
    // floor of 0 still fails one that receives nothing at all for that long.
    uint64_t stallBytesPerSecond = 100;
    int stallSeconds = 30;
};

class WebRequest : public AsyncOperation {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);

    // Seconds; 0 means no time-out.
    void SetTimeout(int seconds) { m_Timeout = seconds; }
    int GetTimeout() const { return m_Timeout; }
    void SetTransferLimits(const TransferLimits& limits) { m_Limits = limits; }
    const TransferLimits& GetTransferLimits() const { return m_Limits; }
    void SetRequestHeader(const std::string& name, const std::string& value) { m_RequestHeaders[name] = value; }
    const std::map<std::string, std::string>& RequestHeaders() const { return m_RequestHeaders; }
    // Writes the body to `path` (through "<path>.part"); with `resume`, continues a
    // partial file with a range request guarded by the server's validator.
    void SetDownloadFile(std::string path, bool resume = false) {
        m_DownloadPath = std::move(path);
        m_Resume = resume;
    }
    // Refuses bodies larger than this many bytes (0: no limit).
    void SetMaxBodySize(uint64_t bytes) { m_MaxBody = bytes; }
    // A body bound for a file is checked before it may stand anywhere but its part
    // file: only one of exactly `size` bytes with MD5 `md5` (lower-case hex) is renamed,
    // and into `path` (the download file when empty). Any other body fails the request
    // with its size and MD5 reported, and `path` keeps its old file. The folder of `path`
    // is not synced after the rename: the caller syncs it before it records the file.
    void SetVerifiedDestination(std::string path, uint64_t size, std::string md5) {
        m_VerifiedPath = std::move(path);
        m_VerifiedSize = size;
        m_VerifiedMd5 = std::move(md5);
        m_Verified = true;
    }

    // Starts the transfer; returns this request so a routine can yield it.
    std::shared_ptr<WebRequest> SendWebRequest();
    void Abort();

    const std::string& GetUrl() const { return m_Url; }
    const std::string& GetError() const { return m_Error; }
    bool IsSuccess() const { return IsDone() && m_Error.empty(); }
    long GetResponseCode() const { return m_ResponseCode; }
    // The body (empty when it went to a file).
    const std::string& GetData() const { return m_Body; }
    const std::string& GetText() const { return m_Body; }
    std::string GetResponseHeader(const std::string& name) const;
    // For bodies written to a file: lower-case hex MD5 of the whole file and its size.
    const std::string& GetDownloadedMD5() const { return m_Md5; }
    uint64_t GetDownloadedBytes() const { return m_DownloadedBytes.load(); }
    float Progress() const override;
    const std::string& GetDownloadPath() const { return m_DownloadPath; }
    bool GetResume() const { return m_Resume; }
    uint64_t GetMaxBodySize() const { return m_MaxBody; }
    bool HasVerifiedDestination() const { return m_Verified; }
    const std::string& GetVerifiedPath() const { return m_VerifiedPath.empty() ? m_DownloadPath : m_VerifiedPath; }
    uint64_t GetVerifiedSize() const { return m_VerifiedSize; }
    const std::string& GetVerifiedMD5() const { return m_VerifiedMd5; }
    // The body arrived whole but was not the one SetVerifiedDestination expects.
    bool IsBodyRejected() const { return m_BodyRejected; }

    // Transport side (any thread): progress and the final result.
    struct Result {
        std::string error;
        long responseCode = 0;
        std::string body;
        std::map<std::string, std::string> headers;  // lower-case names
        std::string md5;
        uint64_t bytes = 0;
        bool bodyRejected = false;
    };
    void InternalReportProgress(uint64_t received, uint64_t expected);
    // Whether a whole body of `bytes` bytes and MD5 `md5` may be renamed into place; on
    // false `result` becomes the rejection (error, size and MD5 kept).
    bool InternalAcceptBody(uint64_t bytes, const std::string& md5, Result& result) const;
    // Posts the result to the main thread; the request completes there.
    void InternalFinish(Result result);
    bool InternalAborted() const { return m_Aborted.load(); }
    // Held by the transport around every change it makes on disk; Abort() takes it
    // too, so a write in progress ends before Abort returns and none starts after.
    std::mutex& InternalWriteGate() { return m_WriteGate; }

    explicit WebRequest(std::string url) : m_Url(std::move(url)) {}

private:
    std::string m_Url;
    int m_Timeout = 0;
    TransferLimits m_Limits;
    std::map<std::string, std::string> m_RequestHeaders;
    std::string m_DownloadPath;
    bool m_Resume = false;
    uint64_t m_MaxBody = 0;
    bool m_Verified = false;
    std::string m_VerifiedPath;
    uint64_t m_VerifiedSize = 0;
    std::string m_VerifiedMd5;
    bool m_Sent = false;
    std::atomic<bool> m_Aborted{false};
    std::mutex m_WriteGate;

    std::string m_Error;
    long m_ResponseCode = 0;
    std::string m_Body;
    std::map<std::string, std::string> m_Headers;
    std::string m_Md5;
    bool m_BodyRejected = false;
    std::atomic<uint64_t> m_DownloadedBytes{0};
    std::atomic<uint64_t> m_Expected{0};
};

// Aborts the request if it is still running when the guard goes: a routine that owns a
// transfer keeps one, so a routine stopped with its host leaves no transfer behind.
class AbortOnExit {
public:
    explicit AbortOnExit(std::shared_ptr<WebRequest> request) : m_Request(std::move(request)) {}
    ~AbortOnExit() {
        if (m_Request && !m_Request->IsDone()) m_Request->Abort();
    }
    AbortOnExit(const AbortOnExit&) = delete;
    AbortOnExit& operator=(const AbortOnExit&) = delete;

private:
    std::shared_ptr<WebRequest> m_Request;
};

// A transport carries requests of some address schemes; it never touches engine objects.
class WebTransport {
public:
    virtual ~WebTransport() = default;
    virtual void Start(std::shared_ptr<WebRequest> request) = 0;
    virtual void Abort(const std::shared_ptr<WebRequest>& request) { (void)request; }
};

// file:// addresses and plain paths.
WebTransport& FileTransport();
// http:// and https:// addresses.
WebTransport& HttpTransport();

}  // namespace Engine
