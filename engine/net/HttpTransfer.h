#pragma once
// One HTTP(S) GET on the network thread: an easy handle with its header and body
// callbacks. A large body bound for a file streams into "<path>.part" and is hashed by
// the HashPool as it lands (StreamHasher); a small one is held in memory and handed to
// the HashPool, which hashes it and writes it in one go. A streamed body's part file is
// renamed into place on success, and a request with a verified destination places only a
// body of the expected size and MD5, straight at that destination (a small one is written
// unnamed and linked there, so it never has a name of its own). A
// resumable download keeps the server's validator in "<path>.part.validator", and a
// later attempt asks only for the missing bytes with Range + If-Range, so a changed
// file on the server restarts the body from zero instead of being spliced onto old bytes.
#include "engine/net/Md5Hasher.h"
#include "engine/net/WebRequest.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

typedef void CURL;
struct curl_slist;

namespace Engine {

class StreamHasher;

class HttpTransfer {
public:
    // Copies the request's settings on the calling thread.
    explicit HttpTransfer(std::shared_ptr<WebRequest> request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Network thread from here on. Configures the easy handle; null when that failed
    // (the request has then been finished with an error).
    CURL* Prepare();
    // Called with curl's result once the transfer ended. Returns true when the transfer
    // must run again (a resume the server refused as out of range restarts from zero).
    bool Finish(int curlCode);
    void FinishAborted();
    const std::shared_ptr<WebRequest>& Request() const { return m_Request; }

    static std::string PartPath(const std::string& target) { return target + ".part"; }
    static std::string ValidatorPath(const std::string& target) { return target + ".part.validator"; }
    // The validator kept for `target`'s partial body, or empty when there is none that
    // can stand in a request header (one line of visible text, at most 1 KiB).
    static std::string ReadValidator(const std::string& target);

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, int64_t dltotal, int64_t dlnow, int64_t ultotal, int64_t ulnow);
    // Network thread: header and body bytes arrived.
    void Arrived(size_t n);
    // The stall limit: no byte for stallSeconds, or fewer than the floor rate over a
    // window of stallSeconds. Sets m_Failure when it is hit.
    bool Stalled();
    size_t Body(char* data, size_t n);
    bool BeginBody();
    bool OpenPartFile();
    bool SpillToFile();
    bool WriteToFile(const char* data, size_t n);
    bool FlushFile();
    bool Failed(const char* reason);
    void DropHasher();
    static bool WriteAll(int fd, const char* data, size_t size);
    // The body into `destination`, never seen there before it is whole: durable ones through
    // "<target>.part", synced with their folder; verified ones unsynced, linked from an
    // unnamed file where the file system has them.
    static bool WriteWhole(const std::string& target, const std::string& destination, const std::string& body, bool clearPartial, bool durable);
    static void DiscardPartial(const std::string& target);
    bool WriteValidator();
    // Without `flush` the bytes still buffered are dropped (an aborted transfer).
    bool CloseFile(bool flush = true);
    void Complete(WebRequest::Result result);

    std::shared_ptr<WebRequest> m_Request;
    std::string m_Url;
    int m_Timeout;
    TransferLimits m_Limits;
    std::map<std::string, std::string> m_RequestHeaders;
    std::string m_Target;
    bool m_Resume;
    uint64_t m_MaxBody;
    bool m_Verify;
    uint64_t m_VerifiedSize;
    std::string m_Destination;  // where the part file goes on success

    CURL* m_Easy = nullptr;
    ::curl_slist* m_HeaderList = nullptr;
    char m_ErrorBuffer[256] = {};
    std::string m_StatusLine;
    std::map<std::string, std::string> m_Headers;
    bool m_BodyStarted = false;
    bool m_Accept = false;
    bool m_Restarted = false;
    bool m_Buffered = false;    // a file-bound body still held in m_Body
    bool m_HadPartial = false;  // an earlier attempt left bytes or a validator behind
    std::string m_Failure;  // our own reason when a callback stopped the transfer
    bool m_StallHit = false;
    std::chrono::steady_clock::time_point m_LastByte;
    std::chrono::steady_clock::time_point m_WindowStart;
    uint64_t m_SeenBytes = 0;    // header and body bytes of this attempt
    uint64_t m_WindowBytes = 0;  // m_SeenBytes when the window started
    uint64_t m_Offset = 0;  // bytes already in the part file when this response began
    uint64_t m_Received = 0;
    uint64_t m_Expected = 0;
    int m_Fd = -1;
    std::unique_ptr<char[]> m_FileBuffer;
    size_t m_FileFill = 0;
    uint64_t m_OnDisk = 0;  // bytes of the part file already written out
    std::shared_ptr<StreamHasher> m_Hasher;
    std::string m_Body;
    Md5Hasher m_Md5;
    bool m_Finished = false;
};

}  // namespace Engine
